#include "inifile.h"

#include "filebytes.h"
#include "gbk.h"

namespace tavelko::storage {

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::size_t none = std::string::npos;

std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == none) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The name of a section header line, or nothing when the line is no header.
std::optional<std::string_view> headername(std::string_view line)
{
    const std::size_t open = line.find_first_not_of(blanks);
    if (open == none || line[open] != '[') return std::nullopt;
    const std::size_t close = line.find(']', open + 1);
    if (close == none) return std::nullopt;
    return trim(line.substr(open + 1, close - open - 1));
}

bool iscomment(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(blanks);
    return first != none && line[first] == ';';
}

} // namespace

IniFile IniFile::parse(std::string_view utf8)
{
    IniFile ini;
    std::unordered_map<std::string, std::size_t> last; // lower-case name -> last block so far
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t end = utf8.find_first_of("\r\n", at);
        if (end == none) end = utf8.size();
        const std::string_view line = utf8.substr(at, end - at);
        at = end;
        if (at < utf8.size()) at += utf8.compare(at, 2, "\r\n") == 0 ? 2 : 1;

        if (const auto name = headername(line)) {
            const std::size_t number = ini.blocks_.size();
            ini.blocks_.emplace_back().header = line;
            std::string key = lower(*name);
            if (const auto seen = last.find(key); seen != last.end()) {
                ini.blocks_[seen->second].next = number;
                seen->second = number;
            } else {
                ini.sections_.emplace(key, number);
                last.emplace(std::move(key), number);
            }
            continue;
        }
        Block& block = ini.blocks_.back();
        Line& added = block.lines.emplace_back();
        added.text = line;
        const std::size_t equals = line.find('=');
        if (equals != none && !iscomment(line)) {
            added.equals = equals;
            added.kind = Line::Kind::Entry;
            block.append = block.lines.size();
        }
    }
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
    if (block.indexed) return;
    block.keys.clear();
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const Line& line = block.lines[i];
        if (line.kind != Line::Kind::Entry) continue;
        if (!block.keys.emplace(lower(trim(std::string_view(line.text).substr(0, line.equals))), i)
                 .second)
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
    if (!block) return std::nullopt;
    const std::size_t at = lookup(*block, key);
    if (at == none) return std::nullopt;
    const Line& line = block->lines[at];
    return line.text.substr(line.equals + 1);
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    Block* block = find(section);
    if (!block) {
        sections_.emplace(lower(section), blocks_.size());
        block = &blocks_.emplace_back();
        block->header.append("[").append(section).append("]");
    }
    if (const std::size_t at = lookup(*block, key); at != none) {
        Line& line = block->lines[at];
        line.text.replace(line.equals + 1, none, value);
        return;
    }
    // Only non-entry lines follow the insertion point, so no indexed position moves.
    Line line;
    line.text.reserve(key.size() + 1 + value.size());
    line.text.append(key).append("=").append(value);
    line.equals = key.size();
    line.kind = Line::Kind::Entry;
    block->lines.insert(block->lines.begin() + static_cast<std::ptrdiff_t>(block->append),
                        std::move(line));
    block->keys.emplace(lower(key), block->append);
    ++block->append;
}

bool IniFile::remove(std::string_view section, std::string_view key)
{
    Block* block = find(section);
    if (!block) return false;
    const std::size_t at = lookup(*block, key);
    if (at == none) return false;
    block->lines[at] = Line{{}, none, Line::Kind::Removed};
    const std::string name = lower(key);
    block->keys.erase(name);
    if (!block->duplicates) return true;
    // The next occurrence of the name, if any, becomes the one read.
    for (std::size_t i = at + 1; i < block->lines.size(); ++i) {
        const Line& line = block->lines[i];
        if (line.kind == Line::Kind::Entry &&
            lower(trim(std::string_view(line.text).substr(0, line.equals))) == name) {
            block->keys.emplace(name, i);
            break;
        }
    }
    return true;
}

bool IniFile::removesection(std::string_view section)
{
    const auto found = sections_.find(lower(section));
    if (found == sections_.end()) return false;
    Block& block = blocks_[found->second];
    block.removed = true;
    block.lines = {};
    block.keys = {};
    if (block.next != none)
        found->second = block.next;
    else
        sections_.erase(found);
    return true;
}

std::size_t IniFile::removeentries(std::string_view section,
                                   const std::function<bool(std::string_view name)>& which)
{
    Block* block = find(section);
    if (!block) return 0;
    std::size_t removed = 0;
    for (Line& line : block->lines) {
        if (line.kind != Line::Kind::Entry ||
            !which(trim(std::string_view(line.text).substr(0, line.equals))))
            continue;
        line = Line{{}, none, Line::Kind::Removed};
        ++removed;
    }
    if (removed) {
        block->keys = {};
        block->indexed = false;
    }
    return removed;
}

void IniFile::foreachentry(
    std::string_view section,
    const std::function<void(std::string_view name, std::string_view value)>& visit) const
{
    const Block* block = find(section);
    if (!block) return;
    for (const Line& line : block->lines) {
        if (line.kind != Line::Kind::Entry) continue;
        const std::string_view text = line.text;
        visit(trim(text.substr(0, line.equals)), text.substr(line.equals + 1));
    }
}

std::size_t IniFile::size() const
{
    std::size_t count = 0;
    for (const Block& block : blocks_) {
        if (block.removed) continue;
        if (!block.header.empty()) ++count;
        for (const Line& line : block.lines) count += line.kind != Line::Kind::Removed;
    }
    return count;
}

std::string IniFile::text() const
{
    std::size_t total = 0;
    for (const Block& block : blocks_) {
        if (block.removed) continue;
        total += block.header.size() + 2;
        for (const Line& line : block.lines) total += line.text.size() + 2;
    }
    std::string out;
    out.reserve(total);
    for (const Block& block : blocks_) {
        if (block.removed) continue;
        if (!block.header.empty()) out.append(block.header).append("\r\n");
        for (const Line& line : block.lines)
            if (line.kind != Line::Kind::Removed) out.append(line.text).append("\r\n");
    }
    return out;
}

IniFile loadini(const std::string& path, bool* existed)
{
    const std::optional<std::string> bytes = readfilebytesifexists(path);
    if (existed) *existed = bytes.has_value();
    return bytes ? IniFile::parse(fromgbk(*bytes)) : IniFile();
}

void saveini(const std::string& path, const IniFile& ini)
{
    writefileatomic(path, togbk(ini.text()));
}

} // namespace tavelko::storage
