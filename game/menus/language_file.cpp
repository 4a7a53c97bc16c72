/*
 * Parses one XML file into a LanguageFile. A file that cannot be read, is not valid XML, or has
 * the wrong root or ID fails as a whole, while a faulty entry is only logged and left out.
 */
#include "game/menus/language_file.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

#include "engine/log/log.h"

namespace ih {

Loaded<LanguageFile> read_language_file(const std::string& path) {
  using Result = Loaded<LanguageFile>;
  if (path.empty()) return Result::failure("language file: no file is named");
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  if (parsed.status == pugi::status_file_not_found) return Result::failure(path + ": no such file");
  if (parsed.status == pugi::status_io_error || parsed.status == pugi::status_out_of_memory) {
    return Result::failure(path + ": cannot be read");
  }
  if (!parsed) {
    return Result::failure(path + ": not valid XML (" + parsed.description() + " at byte " +
                           std::to_string(parsed.offset) + ")");
  }
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "Language") != 0) {
    return Result::failure(path + ": the root element is \"" + root.name() + "\", not \"Language\"");
  }
  LanguageFile file;
  const std::string id = root.attribute("ID").value();
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), file.id);
  // from_chars stops at the first character that does not fit, so "5a" ends early and is refused,
  // as are a leading space and a plus sign.
  if (id.empty() || error != std::errc() || end != id.data() + id.size()) {
    return Result::failure(path + ": the ID \"" + id + "\" is not a whole number");
  }
  file.name = root.attribute("LANG").value();
  for (const pugi::xml_node entry : root.children()) {
    // Loose text between the elements is a child node too, and is no entry.
    if (entry.type() != pugi::node_element) continue;
    const pugi::xml_attribute key = entry.attribute("key");
    if (!key) {
      Log::warning(path + ": a <" + std::string(entry.name()) + "> without a key is skipped");
      continue;
    }
    // emplace leaves an existing key untouched. An element without content is stored as an empty
    // text, so a lookup finds it rather than reporting it missing.
    if (!file.texts.emplace(key.value(), entry.text().get()).second) {
      Log::warning(path + ": the key \"" + key.value() + "\" appears twice; the first text stays");
    }
  }
  return Result::success(std::move(file));
}

}  // namespace ih
