#pragma once

namespace Tessivar::Utils::Text {

class CodecTable;

/// Adds the codecs of numbers, bool and text.
void AddScalarCodecs(CodecTable& table);
/// Adds the codecs of the engine's date-times, vectors, quaternions and colours.
void AddEngineValueCodecs(CodecTable& table);

} // namespace Tessivar::Utils::Text
