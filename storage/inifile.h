// SPDX-License-Identifier: GPL-3.0-or-later
// The INI engine of every INI file the application keeps: a document of lines that
// reads and edits entries and writes back everything else as it found it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavelko::storage {

// The blanks an INI name, a count or a mode name is read without at either end.
inline constexpr std::string_view blanks = " \t";

// A text without blanks at either end.
std::string_view trim(std::string_view s);

// Lines are section headers ("[name]"), entries ("name=value") and anything else
// (comments starting with ";", blank lines, text without "="), kept in order.
// - Section and entry names are trimmed of blanks and compared ignoring ASCII case.
// - Only the first "=" separates name and value; the value is everything after it
//   to the line end, verbatim.
// - Where a section or an entry occurs twice, the first occurrence is the one read,
//   written and removed; the later ones are kept as they are.
// - A written entry that exists changes its line only; a new entry goes right after
//   the last entry line of its section, a new section at the end of the document.
// Names passed in hold no "=", "]", CR or LF and no blanks at either end.
// Lookups index a section on first use, so a const IniFile is not thread-safe.
class IniFile {
public:
    IniFile();

    // Lines may end in CR LF, LF or a lone CR. The document keeps the text and refers
    // to it instead of copying it line by line.
    static IniFile parse(std::string utf8);

    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    void write(std::string_view section, std::string_view key, std::string_view value);
    // As write, but the document keeps a view of `value` instead of a copy: the caller
    // keeps that text alive and unchanged for as long as the document is used.
    void writeview(std::string_view section, std::string_view key, std::string_view value);
    // False when there was no such entry or section.
    bool remove(std::string_view section, std::string_view key);
    bool removesection(std::string_view section);
    // Removes every entry of the section whose name `which` accepts, in one pass;
    // returns how many.
    std::size_t removeentries(std::string_view section, const std::function<bool(std::string_view name)>& which);
    // Every entry of the section in file order, duplicates included.
    void foreachentry(std::string_view section,
                      const std::function<void(std::string_view name, std::string_view value)>& visit) const;

    // Visits the entries of one section of an INI text without building a document:
    // those of the section's first occurrence, in order, duplicates included. Returns
    // the number of lines of the text.
    static std::size_t scan(std::string_view utf8, std::string_view section,
                            const std::function<void(std::string_view name, std::string_view value)>& visit);
    // Whether two names are the same name (ASCII letters compared ignoring case).
    static bool samename(std::string_view a, std::string_view b);

    // Lines held, headers included.
    std::size_t size() const;
    // The document, every line ended by CR LF.
    std::string text() const;
    // The same text in pieces, in order, without building it whole.
    void foreachpiece(const std::function<void(std::string_view)>& put) const;

private:
    // The text of a line is head followed by tail: a line read from the text is all
    // tail (a view into it), a line written here has its name and "=" in head and its
    // value in head (a copy) or in tail (a view).
    struct Line {
        std::string head;
        std::string_view tail;
        std::size_t equals = std::string::npos; // of an entry line, counted from its start
        enum class Kind : unsigned char { Other, Entry, Removed } kind = Kind::Other;

        std::string_view name() const;
        std::string_view value() const;
    };
    // A section's header and the lines up to the next header; the first block holds
    // the lines before any header and has none.
    struct Block {
        Line header;
        std::vector<Line> lines;
        std::size_t append = 0;               // where a new entry goes
        std::size_t next = std::string::npos; // the next block of the same name
        bool removed = false;
        mutable bool duplicates = false; // an entry name occurs twice
        mutable bool indexed = false;
        mutable std::unordered_map<std::string, std::size_t> keys; // lower-case name -> line
    };

    Block* find(std::string_view section);
    const Block* find(std::string_view section) const;
    std::size_t lookup(const Block& block, std::string_view key) const;
    void index(const Block& block) const;
    Line& entryline(std::string_view section, std::string_view key);

    std::shared_ptr<const std::string> source_;
    std::vector<Block> blocks_;
    std::unordered_map<std::string, std::size_t> sections_; // lower-case name -> first block
};

// The document of an INI file in GBK; a missing file gives an empty document and
// `existed` (when given) false.
IniFile loadini(const std::string& path, bool* existed = nullptr);
// Writes the document in GBK, all or nothing.
void saveini(const std::string& path, const IniFile& ini);

} // namespace tavelko::storage
