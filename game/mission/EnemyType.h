#pragma once
// The two modes a character belongs to; the same numbers as GameManager::ModeNum.
namespace ih {

enum class EnemyType { Compaign = 0, Tdm = 1 };

}  // namespace ih
