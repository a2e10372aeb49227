#pragma once

#include <functional>
#include <string>

namespace toolkit {

// "Tarvolin": the title of the message boxes.
const char* ApplicationTitle();

int PrimaryScreenWidth();

// The desktop's default beep.
void Beep();
// For tests: when set, Beep calls the hook instead. An empty function
// restores the sound.
void SetBeepHook(std::function<void()> hook);

inline constexpr const char* WineFontDirectory = "/usr/share/wine/fonts";

// Registers the Tahoma-compatible face found in the directory (bold is
// drawn from it); without it "Tahoma" falls back to FallbackFamilies. Returns
// whether a Tahoma face is available afterwards.
bool LoadFonts(const std::string& directory = WineFontDirectory);

}  // namespace toolkit
