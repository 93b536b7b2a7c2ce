// Runs a harness over files without libFuzzer: every regular file below the
// paths given (optionally only names ending in --ext SUFFIX), so the crashes
// once found and the repository's own files stay tests in every build.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void runFile(const std::filesystem::path& file, int& count) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ++count;
}

}  // namespace

int main(int argc, char** argv) {
  std::string ext;
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ext") == 0 && i + 1 < argc) {
      ext = argv[++i];
      continue;
    }
    const std::filesystem::path root = argv[i];
    std::error_code ec;
    if (std::filesystem::is_regular_file(root, ec)) {
      runFile(root, count);
      continue;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file() && (ext.empty() || endsWith(it->path().filename().string(), ext)))
        runFile(it->path(), count);
    }
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
