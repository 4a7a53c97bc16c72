#pragma once
// Checks the house-ads fuzz targets share: what any list read from the server must be.
#include <string>
#include <string_view>
#include <vector>

namespace ih::fuzz {

/// Aborts unless `entries` are what splitting `text` at `separators` may give: no more than
/// the separators allow (and the cap), each a clean, bounded, trimmed piece of `text` in order.
void check_entries(std::string_view text, std::string_view separators, const std::vector<std::string>& entries);

/// Aborts unless the store link's promoted package (if any) is the non-empty piece after its
/// first "=", and the take-over rule agrees with it.
void check_promoted_package(const std::string& link);

}  // namespace ih::fuzz
