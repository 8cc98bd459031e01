#pragma once

namespace game {

// Registers every game class that scene data can create, with its fields and bindable operations. Safe to
// call more than once; the app calls it before the first scene loads.
void RegisterGameComponents();

}  // namespace game
