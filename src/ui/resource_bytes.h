#pragma once

#include <QString>
#include <string>

// Files compiled into the program (":/<path below src/resources>").

namespace shiliu::ui {

// The bytes of a compiled-in file; empty when there is none.
std::string ResourceBytes(const QString& path);

// The picture the cover boxes show while no cover is known.
std::string DefaultCoverBytes();

// The quote list the windows pick "透明标签_鸡汤" from, one sentence a line.
const std::string& QuoteText();

}  // namespace shiliu::ui
