// hollow_sounds BOOK ROOT [--check]: renders the sound book into WAV files
// and their templates under ROOT (the assets folder). --check writes nothing
// and fails when a committed file differs from the book.
#include <cstring>
#include <iostream>

#include "tools/sounds/sound_book.h"

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[3], "--check") == 0;
  if (argc != 3 && !check) {
    std::cerr << "usage: hollow_sounds BOOK ROOT [--check]\n"
                 "  e.g. hollow_sounds assets/Sounds/sounds.json assets\n";
    return 2;
  }
  const auto count = engine::sounds::writeBook(argv[1], argv[2], check);
  if (!count) return 1;
  if (check) {
    if (*count) std::cerr << *count << " file(s) differ from the sound book\n";
    return *count ? 1 : 0;
  }
  std::cout << "wrote " << *count << " file(s)\n";
  return 0;
}
