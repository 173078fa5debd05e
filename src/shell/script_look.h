// The visual settings the installation script carries for the main screen:
// the backdrop's gradient and the two header lines. The defaults are the
// main screen as designed, so a script that leaves a key out leaves that
// part of the screen as it is.
#pragma once

#include <cstdint>
#include <string>

namespace zuv::shell {

// A Windows colour value: 0x00BBGGRR, or a system colour index with the top
// bit set.
using ColorValue = std::int32_t;

struct HeaderLook {
    std::string text;
    std::string fontName;
    std::int32_t fontSize = 0;  // points
    ColorValue fontColor = 0;
    ColorValue shadowColor = 0;
};

// The first header line before any script has been read, and the second.
inline constexpr const char* InitialHeaderText = "ZUV - Ostravel 32Bit v1.0";
inline constexpr const char* InitialCreditLine = "Setup program prepared with ZUV Setup";

struct ScriptLook {
    ColorValue FromColor = 16711680;  // blue, at the top of the backdrop
    ColorValue ToColor = 0;           // black, at the bottom
    HeaderLook Setup_Header{InitialHeaderText, "Impact", 26, 0, 16777215};
    HeaderLook Setup_Header2{InitialCreditLine, "Times New Roman", 10, 0, 16777215};
};

}  // namespace zuv::shell
