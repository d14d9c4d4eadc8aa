#pragma once

#include <string>
#include <string_view>

// The state the windows share for the whole run. Touched only on the
// user-interface thread.

/// Direction of Translate: true = text to Morse (upper field into lower).
extern bool TranslationWay;
/// Variant: true = inverted codes, every dot and dash exchanged.
extern bool InvertedMorse;
/// The separator that follows every code in Morse text.
extern char SeparatorChar;
/// Full path of the sound file, set when the main window is activated.
extern std::string SoundFile;

/// The sound file's path for the program file `exeName`: its folder followed
/// by "/sound.wav".
std::string SoundFileFor(std::string_view exeName);

/// The separator character of a separator item: '/', '|', '\' and ' ' for
/// the items 0 to 3, the blank for any other index (none chosen).
char SeparatorFromItem(int itemIndex);

/// Puts the shared state back to what the main window's creation sets, with
/// no sound file known yet.
void ResetSharedState();
