#pragma once
// What the fuzz targets share: the shipped data folder, a scratch file for the loaders that
// read from a path, and the abort that reports a broken promise.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ih::fuzz {

/// The data folder the targets set the game up from (IRONHOLLOW_DATA overrides it).
std::filesystem::path shipped_data();

/// A folder of this process's own under the temporary folder, made on first use.
const std::filesystem::path& scratch_folder();

/// Prints `what` and aborts, so libFuzzer keeps the input that broke a promise.
[[noreturn]] void fault(const std::string& what);

/// Writes the input as `name` in the scratch folder and returns its path.
std::filesystem::path write_scratch_file(const std::string& name, const uint8_t* data, size_t size);

}  // namespace ih::fuzz
