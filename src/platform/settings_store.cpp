#include "platform/settings_store.h"

#include <SimpleIni.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <span>
#include <string_view>
#include <system_error>

#include "common/file.h"
#include "common/text.h"

struct RegKey::Ini : CSimpleIniA {};

namespace {

constexpr char kEscape = '%';

// The INI library ends its text at a NUL byte, reads a header that lacks its ']' as its own name
// joined to the next line's, and drops a line that has no '='. Such bytes pass through it as pairs
// that begin with kMark, so that the lines after a NUL are read too and a damaged line is written
// back as it was. No value that is written has kMark, since control characters are written escaped.
constexpr char kMark = '\x01';
constexpr char kMarkedNul = '0';
constexpr char kMarkedMark = '1';
constexpr char kHeaderOpen = '<';   // after the '[' of a header that has no ']'
constexpr char kHeaderClose = '>';  // before the ']' that the library writes after its name
constexpr char kLineOpen = '(';  // before a line that has no '=', which the library takes as a name
constexpr char kLineClose = ')';  // before the " = " that the library writes after the name
constexpr std::string_view kEquals = " = ";

std::optional<uint32_t> ParseNumber(std::string_view text, int base) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A file name may hold line breaks, or spaces at either end, and an INI value may not. Such bytes
// are written as in a URL: "%0A".
std::string Escape(std::string_view text) {
  std::string escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    const bool outerSpace = c == ' ' && (i == 0 || i + 1 == text.size());
    const bool plain = c >= ' ' && c != kEscape && !outerSpace;
    escaped += plain ? std::string(1, c) : Text_Format("%c%02X", kEscape, c);
  }
  return escaped;
}

// A '%' that begins no escape stands for itself, as someone who edits the file would mean it.
std::string Unescape(std::string_view escaped) {
  std::string text;
  for (size_t i = 0; i < escaped.size(); ++i) {
    const bool mayEscape = escaped[i] == kEscape && i + 2 < escaped.size();
    const uint32_t code = mayEscape ? ParseNumber(escaped.substr(i + 1, 2), 16).value_or(0) : 0;
    text += code != 0 ? static_cast<char>(code) : escaped[i];
    if (code != 0) i += 2;
  }
  return text;
}

void AppendMarked(std::string& text, std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\0' || c == kMark) {
      text += {kMark, c == '\0' ? kMarkedNul : kMarkedMark};
    } else {
      text += c;
    }
  }
}

// A line is a header to the library when it begins with '['; without a ']', the line itself
// becomes the header's name. One that is neither a header nor a comment and has no '=' becomes a
// name with an empty value.
void AppendMarkedLine(std::string& text, std::string_view line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line[start] == ';' || line[start] == '#') {
    return AppendMarked(text, line);
  }
  const bool header = line[start] == '[';
  if (line.find(header ? ']' : '=') != std::string_view::npos) return AppendMarked(text, line);
  const size_t name = header ? start + 1 : start;  // where the library's name begins
  text.append(line.substr(0, name)) += {kMark, header ? kHeaderOpen : kLineOpen};
  AppendMarked(text, line.substr(name));
  text += {kMark, header ? kHeaderClose : kLineClose, header ? ']' : '='};
}

std::string Marked(std::span<const uint8_t> bytes) {
  const std::string file(bytes.begin(), bytes.end());
  std::string text;
  text.reserve(file.size());
  for (size_t start = 0; start < file.size();) {
    const size_t end = std::min(file.find_first_of("\r\n", start), file.size());
    AppendMarkedLine(text, std::string_view(file).substr(start, end - start));
    if (end < file.size()) text += file[end];
    start = end + 1;
  }
  return text;
}

std::string Unmarked(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kMark || i + 1 == text.size()) {
      bytes += text[i];
      continue;
    }
    const char code = text[++i];
    if (code == kMarkedNul || code == kMarkedMark) bytes += code == kMarkedNul ? '\0' : kMark;
    if (code == kHeaderClose && text.substr(i + 1, 1) == "]") ++i;
    if (code == kLineClose && text.substr(i + 1, kEquals.size()) == kEquals) i += kEquals.size();
  }
  return bytes;
}

std::string LastError() { return std::generic_category().message(errno); }

// Why not, or nothing when it was written.
std::string WriteToDisk(const std::filesystem::path& path, const std::string& text) {
  const File file(std::fopen(path.c_str(), "wb"));
  const bool written = file &&
                       std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                       std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
  return written ? "" : LastError();
}

std::string ReplaceFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return error.message();
  // A link to the file stays a link.
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  if (error) return error.message();

  const std::string draft = target.string() + ".new";
  std::string failure = WriteToDisk(draft, text);
  if (failure.empty() && std::rename(draft.c_str(), target.c_str()) == 0) return "";
  if (failure.empty()) failure = LastError();
  std::filesystem::remove(draft, error);
  return failure;
}

}  // namespace

RegKey::RegKey(std::filesystem::path file) : file_(std::move(file)), ini_(std::make_unique<Ini>()) {
  const auto bytes = File_Read(file_, kMaxFileSize + 1);
  if (bytes && bytes->size() <= kMaxFileSize) {
    ini_->LoadData(Marked(*bytes));
    return;
  }
  std::error_code error;
  if (!std::filesystem::exists(file_, error) && !error) return;  // a first start
  whyUnread_ = bytes ? "Too large" : File_WhyUnreadable(file_);
  if (whyUnread_.empty()) whyUnread_ = "Cannot be read";
}

RegKey::~RegKey() = default;

std::vector<std::pair<std::string, std::string>> RegKey::Names() const {
  std::vector<std::pair<std::string, std::string>> names;
  CSimpleIniA::TNamesDepend subkeys;
  ini_->GetAllSections(subkeys);
  subkeys.sort(CSimpleIniA::Entry::LoadOrder());
  for (const CSimpleIniA::Entry& subkey : subkeys) {
    CSimpleIniA::TNamesDepend values;
    ini_->GetAllKeys(subkey.pItem, values);
    values.sort(CSimpleIniA::Entry::LoadOrder());
    for (const CSimpleIniA::Entry& value : values) names.emplace_back(subkey.pItem, value.pItem);
  }
  return names;
}

void RegKey::EmptySubkey(const std::string& name) {
  CSimpleIniA::TNamesDepend values;
  ini_->GetAllKeys(name.c_str(), values);
  for (const CSimpleIniA::Entry& value : values) {
    ini_->Delete(name.c_str(), value.pItem, /*bRemoveEmpty=*/false);
  }
}

bool RegKey::HasSubkey(const std::string& name) const {
  return ini_->GetSectionSize(name.c_str()) >= 0;
}

bool RegKey::Has(const std::string& name) const {
  return ini_->GetValue(subkey_.c_str(), name.c_str()) != nullptr;
}

std::optional<uint32_t> RegKey::FindDword(const std::string& name) const {
  return ParseNumber(ini_->GetValue(subkey_.c_str(), name.c_str(), ""), 10);
}

void RegKey::SetDword(const std::string& name, uint32_t value) {
  SetString(name, std::to_string(value));
}

std::optional<std::string> RegKey::GetString(const std::string& name, size_t maxLength) const {
  const char* value = ini_->GetValue(subkey_.c_str(), name.c_str());
  if (value == nullptr || std::string_view(value).find(kMark) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string text = Unescape(value);
  if (text.size() > maxLength) return std::nullopt;
  return text;
}

void RegKey::SetString(const std::string& name, const std::string& text) {
  ini_->SetValue(subkey_.c_str(), name.c_str(), Escape(text).c_str());
}

// A value or header that was kept as it was read gets its bytes back.
std::string RegKey::Commit() const {
  std::string text;
  if (ini_->Save(text) < SI_OK) return "out of memory";
  return ReplaceFile(file_, Unmarked(text));
}

std::string RegKey::Raw(const std::string& name) const {
  return Shown(ini_->GetValue(subkey_.c_str(), name.c_str(), ""));
}

std::string RegKey::Shown(std::string_view text) {
  std::string shown;
  for (const char c : Unmarked(text)) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return shown;
}
