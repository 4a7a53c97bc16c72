#pragma once
namespace ih {
class Engine;

/// The run's language text manager, made by every scene that shows words before its labels,
/// so a scene loaded on its own is translated too; after the first, each copy removes itself.
/// Without the game's data there are no language files and no manager (labels keep their keys).
void add_language_texts(Engine& engine);

}  // namespace ih
