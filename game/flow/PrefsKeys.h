#pragma once

#include <string>

namespace game {

// The one list of what the game keeps in the preferences store. Defaults are those every read supplies.
namespace PrefsKeys {

inline constexpr const char* Level = "Level";                        // int, 1: level record to play next
inline constexpr const char* LevelForUI = "LevelForUI";              // int, 1: displayed level number
inline constexpr const char* Money = "Money";                        // float, 0
inline constexpr const char* usedBullet = "usedBullet";              // int, 0: shells fired this attempt
inline constexpr const char* UpgradeLevel = "UpgradeLevel";          // int, 1
inline constexpr const char* FirstStartHelper = "FirstStartHelper";  // int, 0 until the first shot ever
inline constexpr const char* FirstMiss = "FirstMiss";                // int, 0 until the first predicted miss
inline constexpr const char* FirstStart = "FirstStart";  // int, 0: non-zero shows the start screen

inline constexpr int LevelDefault = 1;
inline constexpr int LevelForUIDefault = 1;
inline constexpr float MoneyDefault = 0.0f;
inline constexpr int usedBulletDefault = 0;
inline constexpr int UpgradeLevelDefault = 1;
inline constexpr int FirstStartHelperDefault = 0;
inline constexpr int FirstMissDefault = 0;
inline constexpr int FirstStartDefault = 0;

// The settings toggles, int: 1 on, 0 off.
inline constexpr const char* Vibration = "_Vibration_";
inline constexpr const char* Volume = "_Volume_";
inline constexpr int VibrationDefault = 1;
inline constexpr int VolumeDefault = 1;

// A damageable unit's death key: "Death{0}{1}{2}" from its instance id, object name and level number.
// 1 means destroyed; any non-zero value counts as destroyed.
inline std::string DeathKey(int instanceId, const std::string& objectName, int level) {
  return "Death" + std::to_string(instanceId) + objectName + std::to_string(level);
}
inline constexpr int DeathKeyDefault = 0;

// Tutorial step keys are scene data; a step is done only when its key holds exactly 1.
inline constexpr int TutorialDone = 1;
inline constexpr int TutorialKeyDefault = 0;
inline bool IsTutorialDone(int stored) {
  return stored == TutorialDone;
}
// Death keys and the first-start flags count as set when non-zero.
inline bool IsSet(int stored) {
  return stored != 0;
}

}  // namespace PrefsKeys
}  // namespace game
