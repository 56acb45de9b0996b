// The record box holds record text. Core writes its line breaks as CR LF; the
// box keeps one block per line, so the two are translated at this boundary.
#pragma once

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace tavelko::ui {

// The record text of a box, line breaks as CR LF.
std::string recordtext(const QPlainTextEdit* box);

// Replaces the whole record text.
void setrecordtext(QPlainTextEdit* box, std::string_view record);

// The output step's part in the record box: the batch added as a line of its
// own (line mode) or joined to the end, with one insertion at the end of the
// box. The existing text is never read back or rebuilt.
void appendrecord(QPlainTextEdit* box, std::string_view batch, bool linemode);

} // namespace tavelko::ui
