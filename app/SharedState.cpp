#include "app/SharedState.h"

#include "platform/RunTime.h"

bool TranslationWay = true;
bool InvertedMorse = false;
char SeparatorChar = ' ';
std::string SoundFile;

std::string SoundFileFor(std::string_view exeName) {
    // The folder keeps its trailing slash, so two come before the name; the
    // file system reads them as one.
    return platform::ExtractFilePath(exeName) + "/" TIRAVO_SOUND_FILE_NAME;
}

char SeparatorFromItem(int itemIndex) {
    switch (itemIndex) {
    case 0: return '/';
    case 1: return '|';
    case 2: return '\\';
    default: return ' ';
    }
}

void ResetSharedState() {
    TranslationWay = true;
    InvertedMorse = false;
    SeparatorChar = ' ';
    SoundFile.clear();
}
