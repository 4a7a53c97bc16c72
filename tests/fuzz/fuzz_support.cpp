/*
 * Gives the fuzz targets their files and their way to fail: it finds the shipped data, keeps a
 * scratch folder per process, and turns a broken promise into an abort.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace ih::fuzz {

std::filesystem::path shipped_data() {
  if (const char* data = std::getenv("IRONHOLLOW_DATA")) return data;
  return IRONHOLLOW_SOURCE_DIR "/data";
}

const std::filesystem::path& scratch_folder() {
  static const std::filesystem::path folder = [] {
    // The process id keeps fuzz jobs running side by side from overwriting each other's files.
    std::filesystem::path f = std::filesystem::temp_directory_path() /
                              ("ironhollow-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch_folder(), ignored);
    });
    return f;
  }();
  return folder;
}

void fault(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

std::filesystem::path write_scratch_file(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path file = scratch_folder() / name;
  // Inputs with the same name reuse one file, so truncating stops a longer earlier input from
  // leaving its tail behind.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) fault("cannot write " + file.string());
  return file;
}

}  // namespace ih::fuzz
