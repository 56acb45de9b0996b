// SPDX-License-Identifier: GPL-3.0-or-later

#include "inifile.h"

#include "filebytes.h"
#include "gbk.h"
#include "linebreaks.h"

namespace tavelko::storage {

// Splits INI text into lines grouped in blocks, one per section header plus a first block for the
// lines before any header. Lines read from the text stay views into it, and an edit gives only its
// own line new text. Reads and edits find the section through a map of folded names, then the
// entry through an index its block builds on the first lookup. Removal marks lines and blocks
// instead of erasing them, so stored positions stay valid. Output walks the blocks in order, while
// scan uses the same line splitter without building a document.
std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // For " a b " first is 1 and the last non-blank is at 3, so 3 characters are kept: "a b".
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

namespace {

constexpr std::size_t none = std::string::npos;

char fold(char c)
{
    // Only the bytes A to Z change, so the bytes of multi-byte UTF-8 characters pass through and
    // the length stays the same.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = fold(c);
    return out;
}

// The name of a section header line, or nothing when the line is no header.
std::optional<std::string_view> headername(std::string_view line)
{
    const std::size_t open = line.find_first_not_of(blanks);
    if (open == none || line[open] != '[')
        return std::nullopt;
    // The first "]" ends the name and the rest of the line is ignored, so "[a]b]" names "a". A
    // line such as "[a" is no header and stays an ordinary line.
    const std::size_t close = line.find(']', open + 1);
    if (close == none)
        return std::nullopt;
    return trim(line.substr(open + 1, close - open - 1));
}

bool iscomment(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(blanks);
    return first != none && line[first] == ';';
}

// Where the "=" of an entry line is, or none for a line that is no entry.
std::size_t entryequals(std::string_view line)
{
    const std::size_t equals = line.find('=');
    // "=x" is an entry with an empty name (position 0), while ";a=1" is none. Header lines never
    // get here, as both callers deal with them first.
    return equals != none && !iscomment(line) ? equals : none;
}

// Calls `online(line, header name or nothing)` for each line of the text; returns the
// number of lines.
template <typename F>
std::size_t eachline(std::string_view text, F&& online)
{
    LineBreaks breaks(text);
    std::size_t lines = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = breaks.next(at);
        const std::string_view line = text.substr(at, end - at);
        // For "a\r\nb" the first line ends at 1 and the next starts at 3. A break at the very end
        // of the text starts no further line, so "a\r\n" counts as one.
        at = end < text.size() ? end + breaks.width(end) : end;
        ++lines;
        online(line, headername(line));
    }
    return lines;
}

} // namespace

bool IniFile::samename(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

std::size_t IniFile::scan(std::string_view utf8, std::string_view section,
                          const std::function<void(std::string_view name, std::string_view value)>& visit)
{
    // The state only moves forward: any header after the wanted section ends it for good, so a
    // later section of the same name is skipped. The walk still runs to the end because the caller
    // gets the line count.
    enum { before, inside, after } state = before;
    return eachline(utf8, [&](std::string_view line, std::optional<std::string_view> header) {
        if (header) {
            if (state == inside)
                state = after;
            else if (state == before && samename(*header, section))
                state = inside;
            return;
        }
        if (state != inside)
            return;
        if (const std::size_t equals = entryequals(line); equals != none)
            visit(trim(line.substr(0, equals)), line.substr(equals + 1));
    });
}

std::string_view IniFile::Line::name() const
{
    // An empty head means the line is still as read from the text; otherwise the name is in head.
    // In both cases equals counts from the start of that string.
    return trim((head.empty() ? tail : std::string_view(head)).substr(0, equals));
}

std::string_view IniFile::Line::value() const
{
    if (head.empty())
        return tail.substr(equals + 1);
    // A head of "k=v" is longer than equals + 1 = 2 and holds the value itself. A head of just
    // "k=" leaves the value to tail, which is empty after an empty value was written.
    if (head.size() > equals + 1)
        return std::string_view(head).substr(equals + 1);
    return tail;
}

// Block 0 must exist from the start: it takes the lines before any header, and parse adds to the
// last block without a check.
IniFile::IniFile() : blocks_(1)
{}

IniFile IniFile::parse(std::string utf8)
{
    IniFile ini;
    // The text sits behind a shared pointer so that its address stays the same when the document
    // is copied or moved; the views in the lines depend on that.
    ini.source_ = std::make_shared<const std::string>(std::move(utf8));
    std::unordered_map<std::string, std::size_t> last; // lower-case name -> last block so far
    eachline(*ini.source_, [&](std::string_view line, std::optional<std::string_view> header) {
        if (header) {
            const std::size_t number = ini.blocks_.size();
            ini.blocks_.emplace_back().header.tail = line;
            std::string key = lower(*header);
            // Blocks of one name form a chain through next. With the name at blocks 1, 4 and 6,
            // sections_ keeps 1, block 1 points to 4 and block 4 to 6.
            if (const auto seen = last.find(key); seen != last.end()) {
                ini.blocks_[seen->second].next = number;
                seen->second = number;
            } else {
                ini.sections_.emplace(key, number);
                last.emplace(std::move(key), number);
            }
            return;
        }
        // Fetched anew for each line, since adding a block can move the others in memory.
        Block& block = ini.blocks_.back();
        Line& added = block.lines.emplace_back();
        added.tail = line;
        if (const std::size_t equals = entryequals(line); equals != none) {
            added.equals = equals;
            added.kind = Line::Kind::Entry;
            // New entries go right behind the last entry, ahead of trailing blank lines and
            // comments. For the lines "a=1" and "" this is 1, so a new entry lands between them.
            block.append = block.lines.size();
        }
    });
    return ini;
}

IniFile::Block* IniFile::find(std::string_view section)
{
    const auto found = sections_.find(lower(section));
    return found == sections_.end() ? nullptr : &blocks_[found->second];
}

const IniFile::Block* IniFile::find(std::string_view section) const
{
    const auto found = sections_.find(lower(section));
    return found == sections_.end() ? nullptr : &blocks_[found->second];
}

void IniFile::index(const Block& block) const
{
    if (block.indexed)
        return;
    block.keys.clear();
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const Line& line = block.lines[i];
        // emplace keeps an existing key, so the first occurrence is the one found. The duplicates
        // flag is not cleared on a rebuild; when out of date it costs remove a search but changes
        // no result.
        if (line.kind == Line::Kind::Entry && !block.keys.emplace(lower(line.name()), i).second)
            block.duplicates = true;
    }
    block.indexed = true;
}

std::size_t IniFile::lookup(const Block& block, std::string_view key) const
{
    index(block);
    const auto found = block.keys.find(lower(key));
    return found == block.keys.end() ? none : found->second;
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const
{
    const Block* block = find(section);
    if (!block)
        return std::nullopt;
    const std::size_t at = lookup(*block, key);
    if (at == none)
        return std::nullopt;
    return std::string(block->lines[at].value());
}

// The line of the entry, made if need be, with its head holding the name and "=".
IniFile::Line& IniFile::entryline(std::string_view section, std::string_view key)
{
    Block* block = find(section);
    if (!block) {
        // The number is taken before the block is added, so it is the position the new block gets.
        sections_.emplace(lower(section), blocks_.size());
        block = &blocks_.emplace_back();
        block->header.head.append("[").append(section).append("]");
    }
    // This lookup also builds the index, which the insertion below relies on when it adds just the
    // new key.
    if (const std::size_t at = lookup(*block, key); at != none) {
        Line& line = block->lines[at];
        // The name part is copied as the file spells it, so " Key =1" keeps " Key =". It must be
        // copied before tail is cleared.
        if (line.head.empty())
            line.head = line.tail.substr(0, line.equals + 1);
        // Drops a value that an earlier write appended after the "=".
        line.head.resize(line.equals + 1);
        line.tail = {};
        return line;
    }
    // Only non-entry lines follow the insertion point, so no indexed position moves.
    Line line;
    line.head.append(key).append("=");
    line.equals = key.size();
    line.kind = Line::Kind::Entry;
    const auto where =
        block->lines.insert(block->lines.begin() + static_cast<std::ptrdiff_t>(block->append), std::move(line));
    block->keys.emplace(lower(key), block->append);
    // Moves past the new line, so entries added one after another keep their order.
    ++block->append;
    return *where;
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    // The head ends in "=" at this point, so appending the value completes the line.
    entryline(section, key).head.append(value);
}

void IniFile::writeview(std::string_view section, std::string_view key, std::string_view value)
{
    entryline(section, key).tail = value;
}

bool IniFile::remove(std::string_view section, std::string_view key)
{
    Block* block = find(section);
    if (!block)
        return false;
    const std::size_t at = lookup(*block, key);
    if (at == none)
        return false;
    // The line keeps its slot with the kind Removed; erasing it would shift the positions held in
    // keys and append.
    block->lines[at] = Line{{}, {}, none, Line::Kind::Removed};
    const std::string name = lower(key);
    block->keys.erase(name);
    if (!block->duplicates)
        return true;
    // The next occurrence of the name, if any, becomes the one read.
    for (std::size_t i = at + 1; i < block->lines.size(); ++i) {
        const Line& line = block->lines[i];
        if (line.kind == Line::Kind::Entry && lower(line.name()) == name) {
            block->keys.emplace(name, i);
            break;
        }
    }
    return true;
}

bool IniFile::removesection(std::string_view section)
{
    const auto found = sections_.find(lower(section));
    if (found == sections_.end())
        return false;
    Block& block = blocks_[found->second];
    // The block stays in the vector, because sections_ and next refer to blocks by position; its
    // lines and index are released.
    block.removed = true;
    block.lines = {};
    block.keys = {};
    // The next block of the same name takes over as the section, so a removed section can still be
    // found afterwards when the name occurred twice.
    if (block.next != none)
        found->second = block.next;
    else
        sections_.erase(found);
    return true;
}

std::size_t IniFile::removeentries(std::string_view section, const std::function<bool(std::string_view name)>& which)
{
    Block* block = find(section);
    if (!block)
        return 0;
    std::size_t removed = 0;
    for (Line& line : block->lines) {
        if (line.kind != Line::Kind::Entry || !which(line.name()))
            continue;
        line = Line{{}, {}, none, Line::Kind::Removed};
        ++removed;
    }
    if (removed) {
        // Removed names may have later occurrences that were kept, so the index is dropped whole
        // and the next lookup builds it again.
        block->keys = {};
        block->indexed = false;
    }
    return removed;
}

void IniFile::foreachentry(std::string_view section,
                           const std::function<void(std::string_view name, std::string_view value)>& visit) const
{
    const Block* block = find(section);
    if (!block)
        return;
    // Goes through the lines rather than the index, which holds one position per name and would
    // miss duplicates.
    for (const Line& line : block->lines)
        if (line.kind == Line::Kind::Entry)
            visit(line.name(), line.value());
}

std::size_t IniFile::size() const
{
    std::size_t count = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (blocks_[b].removed)
            continue;
        // Block 0 has no header line to count; foreachpiece leaves it out for the same reason.
        if (b > 0)
            ++count;
        for (const Line& line : blocks_[b].lines)
            count += line.kind != Line::Kind::Removed;
    }
    return count;
}

void IniFile::foreachpiece(const std::function<void(std::string_view)>& put) const
{
    const auto emit = [&put](const Line& line) {
        if (!line.head.empty())
            put(line.head);
        if (!line.tail.empty())
            put(line.tail);
        // Each line gets CR LF whatever break it was read with, including a last line that had
        // none. A blank line consists of this piece alone.
        put("\r\n");
    };
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        if (block.removed)
            continue;
        if (b > 0)
            emit(block.header);
        for (const Line& line : block.lines)
            if (line.kind != Line::Kind::Removed)
                emit(line);
    }
}

std::string IniFile::text() const
{
    std::size_t total = 0;
    // A first pass adds up the sizes so that the second can fill the string without reallocating.
    foreachpiece([&total](std::string_view piece) { total += piece.size(); });
    std::string out;
    out.reserve(total);
    foreachpiece([&out](std::string_view piece) { out += piece; });
    return out;
}

IniFile loadini(const std::string& path, bool* existed)
{
    std::optional<std::string> text = readgbkfile(path);
    if (existed)
        *existed = text.has_value();
    return text ? IniFile::parse(std::move(*text)) : IniFile();
}

void saveini(const std::string& path, const IniFile& ini)
{
    // The pieces go straight to the writer, so the document is never joined into one string here.
    writegbkfile(path, [&ini](const PieceSink& put) { ini.foreachpiece(put); });
}

} // namespace tavelko::storage
