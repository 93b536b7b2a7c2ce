#include "engine/platform/device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kDeviceLog = "device";

struct LanguageCode {
  const char* code;  // ISO 639-1 (or 639-2 where no two-letter code exists)
  const char* name;
};

constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},      {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},       {"da", "Danish"},
    {"nl", "Dutch"},     {"en", "English"},    {"et", "Estonian"},    {"fo", "Faroese"},
    {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},      {"el", "Greek"},
    {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hu", "Hungarian"},   {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"},  {"nb", "Norwegian"},
    {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},      {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},        {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"hi", "Hindi"},       {"ms", "Malay"},
};

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

// Chinese splits by script: Hans (mainland, Singapore) or Hant (Taiwan, Hong
// Kong, Macau); a bare "zh" reads as simplified, the most common.
std::string chinese(std::string_view rest) {
  const std::string r = lower(rest);
  if (r.find("hant") != std::string::npos) return "ChineseTraditional";
  if (r.find("hans") != std::string::npos) return "ChineseSimplified";
  for (const char* region : {"tw", "hk", "mo"})
    if (r.compare(0, 2, region) == 0) return "ChineseTraditional";
  return "ChineseSimplified";
}

std::string findOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    // An empty or relative entry means the current folder, which a link
    // opener must never search: whoever controls it picks the program.
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate(dir);
    candidate += '/';
    candidate += program;
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

}  // namespace

std::string languageFromLocale(std::string_view locale) {
  // "language[_TERRITORY][.codeset][@modifier]", or a BCP 47 tag with '-'.
  const size_t end = locale.find_first_of("_-.@");
  const std::string code = lower(locale.substr(0, end));
  const std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
  if (code == "zh") return chinese(rest);
  for (const LanguageCode& l : kLanguages)
    if (code == l.code) return l.name;
  return "Unknown";  // also "C" and "POSIX", which name no language
}

Device::Device(DeviceConfig config) : config_(std::move(config)) {}

std::string Device::languageName() const {
  if (!config_.language.empty()) return config_.language;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return languageFromLocale(v);
  }
  return "Unknown";
}

PixelRect Device::safeArea(glm::ivec2 screen) const {
  const DeviceConfig& c = config_;
  const float w = std::max(0.f, float(screen.x) - c.safeInsetLeft - c.safeInsetRight);
  const float h = std::max(0.f, float(screen.y) - c.safeInsetTop - c.safeInsetBottom);
  return {c.safeInsetLeft, c.safeInsetTop, w, h};
}

namespace {

// Web pages and mail only: the desktop would hand "file:", "smb:" or a
// custom scheme to whatever program claims it.
bool isOpenableLink(std::string_view url) {
  const std::string start = lower(url.substr(0, 8));
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (start.rfind(scheme, 0) == 0) return true;
  return false;
}

}  // namespace

bool Device::openLink(std::string_view url) const {
  if (!isOpenableLink(url)) {
    log::warn(kDeviceLog, "openLink: refused \"" + std::string(url) + "\" (only http, https and mailto links open)");
    return false;
  }
  if (opener_) return opener_(url);
  return spawnDetached("xdg-open", {std::string(url)});
}

bool spawnDetached(const std::string& program, const std::vector<std::string>& args) {
  const std::string exe = findOnPath(program);
  if (exe.empty()) {
    log::warn(kDeviceLog, "cannot start " + program + ": not found on PATH");
    return false;
  }
  // Everything the child needs is built before fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // The pipe reports a failed exec: it closes on a successful one (CLOEXEC).
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // Fork twice so that the program is nobody's zombie: the middle process
    // exits at once and init adopts the grandchild.
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild < 0) {
      const int err = errno;
      (void)!write(report[1], &err, sizeof err);
    }
    if (grandchild != 0) _exit(0);
    setsid();
    execv(exe.c_str(), argv.data());
    const int err = errno;
    (void)!write(report[1], &err, sizeof err);
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (n > 0) {
    log::warn(kDeviceLog, "cannot start " + exe + ": " + std::strerror(err));
    return false;
  }
  return true;
}

}  // namespace engine
