#pragma once

namespace game {

// Registers every game class that scene data can create, with its fields and bindable operations. Safe to
// call more than once; the app calls it before the first scene loads.
void RegisterGameComponents();

// Empties the static events of the tutorial steps, the mortar and the joystick, for a new game in the same
// process (tests, the bot, the level checker). Subscriptions are owner-bound, so this is about order and
// counts, not safety.
void ClearGameEvents();
// ClearGameEvents, and the game manager's static flags and events back to a fresh start.
void ResetGameStatics();

}  // namespace game
