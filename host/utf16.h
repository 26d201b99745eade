// UTF-8 (the program's texts and paths) to UTF-16 (what Windows' ...W
// functions take) and back, as plain code over memory, so that every layer
// and every platform converts the same way.
#pragma once

#include <string>
#include <string_view>

namespace mewlo::host {

// Ill-formed input never fails: each maximal ill-formed piece (a stray byte,
// a cut-off or overlong sequence, an encoded surrogate, a value above
// U+10FFFF; an unpaired surrogate the other way) becomes one U+FFFD, as
// Unicode recommends, and the rest of the text is kept.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace mewlo::host
