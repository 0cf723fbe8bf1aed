/*
 * The assembler puts three font files into read-only data, each between two labels, and the
 * functions give spans over those bytes. Nothing is copied, and the spans stay valid as long as
 * the program runs.
 */
#include "platform/font_files.h"

// The build tells the assembler where the fonts are installed.
asm(R"(
    .pushsection .rodata
kSansStart:     .incbin "DejaVuSans.ttf"
kSansEnd:
kSansBoldStart: .incbin "DejaVuSans-Bold.ttf"
kSansBoldEnd:
kMonoStart:     .incbin "DejaVuSansMono.ttf"
kMonoEnd:
    .popsection
)");

// Declared as arrays, so that a name means the label's address; a pointer would take its value
// from the font's bytes.
extern "C" const uint8_t kSansStart[], kSansEnd[];
extern "C" const uint8_t kSansBoldStart[], kSansBoldEnd[];
extern "C" const uint8_t kMonoStart[], kMonoEnd[];

std::span<const uint8_t> FontFiles_Sans() { return {kSansStart, kSansEnd}; }
std::span<const uint8_t> FontFiles_SansBold() { return {kSansBoldStart, kSansBoldEnd}; }
std::span<const uint8_t> FontFiles_Mono() { return {kMonoStart, kMonoEnd}; }
