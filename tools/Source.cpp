// The source tokenizer, quoting and whole-file helpers of the data tools.
#include "tools/Source.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

// Splits a text into lines and hands out typed tokens of the current line, and adds the quoting,
// number and file helpers that go with it. Next selects a line; the first question about it splits
// it into tokens, which are cached until another line is asked about. The typed getters check kind
// and range and report through Fail, which throws CDataError with file and line. Quote and
// FloatText write what the tokenizer and FloatBits read back. The constructor drops every '\r' and
// keeps a last line that has no '\n'.
CTextSource::CTextSource(std::string fileName, const std::string& text)
    : fileName_(std::move(fileName)) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines_.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines_.push_back(line);
}

namespace {

bool Blank(const std::string& line) {
    for (char c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

// Takes both letter cases, although Quote writes capitals only; -1 marks anything that is not a
// hexadecimal digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool CTextSource::Next() {
    // SIZE_MAX stands for "before the first line" and cannot simply be incremented, so it is
    // mapped to 0. Once past the end, further calls keep answering false.
    size_t i = current_ == SIZE_MAX ? 0 : current_ + 1;
    while (i < lines_.size() && Blank(lines_[i])) ++i;
    current_ = i;
    return i < lines_.size();
}

void CTextSource::Back() {
    // Next() moves one on from the line before and skips blank lines again.
    current_ = (current_ == SIZE_MAX || current_ == 0) ? SIZE_MAX : current_ - 1;
}

bool CTextSource::AtEnd() const {
    // False before the first Next(), even for an empty source: only a Next() that found nothing
    // makes it true.
    return current_ != SIZE_MAX && current_ >= lines_.size();
}

int CTextSource::LineNumber() const {
    if (current_ == SIZE_MAX) return 1;
    return static_cast<int>(current_ < lines_.size() ? current_ + 1 : lines_.size() + 1);
}

std::string CTextSource::RawLine() const {
    // SIZE_MAX is larger than any line count, so this also covers the time before the first
    // Next().
    if (current_ >= lines_.size()) return {};
    const std::string& line = lines_[current_];
    size_t start = line.find_first_not_of(" \t");
    size_t end = line.find_last_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start, end - start + 1);
}

// The cache is mutable so that the const getters can fill it. References from here, and from
// Keyword and Word, hold only until another line is tokenized; a caller that needs the text longer
// must copy it.
const std::vector<SToken>& CTextSource::Tokens() const {
    // Before the first Next() both indices are SIZE_MAX, so the empty token list is returned at
    // once.
    if (tokenizedLine_ == current_) return tokens_;
    tokens_.clear();
    tokenizedLine_ = current_;
    if (current_ >= lines_.size()) return tokens_;
    const std::string& line = lines_[current_];
    size_t p = 0;
    while (p < line.size()) {
        const char c = line[p];
        if (c == ' ' || c == '\t') {
            ++p;
            continue;
        }
        SToken token;
        // A quoted token is kept even when empty, and its kind stays String whatever it contains:
        // "off" or "12" in quotes is never taken for a switch or a number.
        if (c == '"') {
            token.kind = SToken::String;
            ++p;
            bool closed = false;
            while (p < line.size()) {
                const char d = line[p];
                if (d == '"') {
                    closed = true;
                    ++p;
                    break;
                }
                if (d == '`') {
                    // A digit missing at the end of the line counts as a bad digit, so nothing is
                    // read past the line. For `22 the result is 2 * 16 + 2 = 34, the quote
                    // character, which therefore does not close the string.
                    const int hi = p + 1 < line.size() ? HexDigit(line[p + 1]) : -1;
                    const int lo = p + 2 < line.size() ? HexDigit(line[p + 2]) : -1;
                    if (hi < 0 || lo < 0)
                        Fail("expected two hexadecimal digits after '`' in a string");
                    token.text += static_cast<char>(hi * 16 + lo);
                    p += 3;
                    continue;
                }
                token.text += d;
                ++p;
            }
            if (!closed) Fail("string not closed: expected '\"' before the end of the line");
        } else {
            // The character at p is neither blank nor a quote, so the token has at least one
            // character and text[0] below exists. A quote ends the token, so a string may follow a
            // word without a space.
            const size_t start = p;
            while (p < line.size() && line[p] != ' ' && line[p] != '\t' && line[p] != '"') ++p;
            token.text = line.substr(start, p - start);
            const char first = token.text[0];
            // A leading sign or point makes a number only with a digit or a point behind it: -5,
            // .5 and +.5 are numbers, while a lone - is a word.
            const bool digitAfterSign =
                token.text.size() > 1 &&
                (std::isdigit(static_cast<unsigned char>(token.text[1])) || token.text[1] == '.');
            // Only the first two characters decide. 12abc is a Number here and is refused later,
            // when Integer or FloatBits finds text left over.
            token.kind = (std::isdigit(static_cast<unsigned char>(first)) ||
                          ((first == '-' || first == '+' || first == '.') && digitAfterSign))
                             ? SToken::Number
                             : SToken::Word;
        }
        tokens_.push_back(token);
    }
    return tokens_;
}

size_t CTextSource::Count() const {
    return Tokens().size();
}

const SToken& CTextSource::At(size_t i, const char* what) const {
    const std::vector<SToken>& tokens = Tokens();
    if (i >= tokens.size()) Fail(std::string("expected ") + what + " at the end of the line");
    return tokens[i];
}

const std::string& CTextSource::Keyword() const {
    // Next() stops only at lines with something on them, so after it has answered true there is a
    // token 0.
    const SToken& token = At(0, "a keyword");
    if (token.kind != SToken::Word)
        Fail("expected a keyword at the start of the line, found '" + token.text + "'");
    return token.text;
}

bool CTextSource::IsWord(size_t i, const char* word) const {
    const std::vector<SToken>& tokens = Tokens();
    // A position past the end answers false instead of failing, which lets callers probe for
    // optional tokens. A null word accepts any word.
    return i < tokens.size() && tokens[i].kind == SToken::Word && (!word || tokens[i].text == word);
}

bool CTextSource::IsNumber(size_t i) const {
    const std::vector<SToken>& tokens = Tokens();
    return i < tokens.size() && tokens[i].kind == SToken::Number;
}

bool CTextSource::IsString(size_t i) const {
    const std::vector<SToken>& tokens = Tokens();
    return i < tokens.size() && tokens[i].kind == SToken::String;
}

int64_t CTextSource::Integer(size_t i, int64_t min, int64_t max, const char* what) const {
    const SToken& token = At(i, what);
    if (token.kind != SToken::Number)
        Fail(std::string("expected ") + what + " (a whole number), found '" + token.text + "'");
    // strtoll sets errno on overflow but does not clear it, so an older error would otherwise look
    // like one of this number.
    errno = 0;
    char* end = nullptr;
    // Base 0 follows the C prefixes: 0x10 is 16 and 010 is 8. For 1.5 the reading stops at the
    // point, and the test of *end refuses it.
    const long long value = std::strtoll(token.text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0')
        Fail(std::string("expected ") + what + " (a whole number), found '" + token.text + "'");
    // Both limits are inclusive. The narrowing casts in Int32, UInt32, Byte and SignedByte rely on
    // this test.
    if (value < min || value > max)
        Fail(std::string(what) + " " + token.text + " is out of range " + std::to_string(min) +
             ".." + std::to_string(max));
    return value;
}

uint32_t CTextSource::FloatBits(size_t i, const char* what) const {
    const SToken& token = At(i, what);
    if (token.kind != SToken::Number)
        Fail(std::string("expected ") + what + " (a number), found '" + token.text + "'");
    // Exactly ten characters are needed for raw bits: 0x3F800000 is 1.0. A shorter form such as
    // 0x10 goes on to strtof, which reads it as the value 16.
    if (token.text.size() == 10 && token.text.compare(0, 2, "0x") == 0) {
        char* end = nullptr;
        const unsigned long bits = std::strtoul(token.text.c_str(), &end, 16);
        if (*end == '\0') return static_cast<uint32_t>(bits);
    }
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(token.text.c_str(), &end);
    // ERANGE refuses a number too large for a float, such as 1e99, which would otherwise come back
    // as infinity.
    if (*end != '\0' || errno == ERANGE)
        Fail(std::string("expected ") + what + " (a number), found '" + token.text + "'");
    return FloatBitsOf(value);
}

std::string CTextSource::String(size_t i, const char* what) const {
    const SToken& token = At(i, what);
    if (token.kind != SToken::String)
        Fail(std::string("expected ") + what + " (a quoted string), found '" + token.text + "'");
    return token.text;
}

const std::string& CTextSource::Word(size_t i, const char* what) const {
    const SToken& token = At(i, what);
    if (token.kind != SToken::Word)
        Fail(std::string("expected ") + what + ", found '" + token.text + "'");
    return token.text;
}

// n includes the keyword: group "name" has two tokens.
void CTextSource::ExpectCount(size_t n, const char* form) const {
    if (Count() != n) Fail(std::string("expected '") + form + "'");
}

void CTextSource::ExpectAtLeast(size_t n, const char* form) const {
    if (Count() < n) Fail(std::string("expected '") + form + "'");
}

void CTextSource::Fail(const std::string& message) const {
    // Callers count on this not returning; Tokens, for one, uses both hexadecimal digits right
    // after its check.
    throw CDataError(fileName_ + ":" + std::to_string(LineNumber()) + ": " + message);
}

std::string Quote(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "\"";
    for (char c : text) {
        // char may be signed, and a byte such as 0xC3 would then be negative, failing the range
        // test's meaning and giving a wrong index into hex.
        const unsigned char u = static_cast<unsigned char>(c);
        // The escape character must itself be escaped, or Tokens would take it for the start of a
        // code. A line feed becomes `0A, so a quoted string always stays on one line.
        if (u < 0x20 || u > 0x7E || c == '"' || c == '`') {
            out += '`';
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

uint32_t FloatBitsOf(float value) {
    uint32_t bits;
    // Copying the bytes is the defined way to see a float's bits; reading it through a uint32_t
    // pointer would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string FloatText(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    char buffer[64];
    // Infinity and NaN would print as words, which the tokenizer does not class as numbers. The
    // ten-character form is read back bit for bit by FloatBits.
    if (!std::isfinite(value)) {
        std::snprintf(buffer, sizeof buffer, "0x%08X", bits);
        return buffer;
    }
    // Nine significant digits are enough to identify any finite float. For 0.25 one digit gives
    // 0.2, which does not match, and two give 0.25, which ends the loop. Comparing bits also keeps
    // the sign of -0.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (FloatBitsOf(std::strtof(buffer, nullptr)) == bits) break;
    }
    std::string text = buffer;
    // A float must read as a number token: "1e+10" is one, "inf" was handled above.
    return text;
}

std::string IntText(int64_t value) {
    return std::to_string(value);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Must come first, because back() may not be called on an empty string.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw CDataError(path + ": cannot be opened");
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return bytes;
}

std::string ReadTextFile(const std::string& path) {
    // Read as bytes, so '\r' is still in the result; CTextSource removes it.
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void MakeDirectories(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        // Creates each level before its slash is appended: a/b/c makes a, a/b and a/b/c in turn.
        // The empty part before a leading slash is skipped.
        if (i == path.size() || path[i] == '/') {
            // The result is not looked at, since mkdir also fails for a folder that is already
            // there. A folder that could not be made shows up when the file in it is opened.
            if (!partial.empty()) mkdir(partial.c_str(), 0755);
        }
        if (i < path.size()) partial += path[i];
    }
}

bool FileExists(const std::string& path) {
    struct stat st;
    // True for anything stat can find, folders included.
    return stat(path.c_str(), &st) == 0;
}

void WriteWholeFile(const std::string& path, const void* data, size_t size) {
    if (FileExists(path)) {
        FILE* old = std::fopen(path.c_str(), "rb");
        if (old) {
            std::vector<uint8_t> existing;
            uint8_t buffer[65536];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, old)) > 0)
                existing.insert(existing.end(), buffer, buffer + n);
            std::fclose(old);
            // With size 0 data may be null, so memcmp is kept from being called. An old file that
            // cannot be opened is not compared, and writing is attempted.
            if (existing.size() == size &&
                (size == 0 || std::memcmp(existing.data(), data, size) == 0))
                return;
        }
    }
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) MakeDirectories(path.substr(0, slash));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw CDataError(path + ": cannot be written");
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Buffered bytes may reach the disk only on closing, so fclose can be the first to report a
    // failure. It stands first in the test so that the file is closed after a short write too.
    if (std::fclose(file) != 0 || !ok) throw CDataError(path + ": cannot be written");
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    WriteWholeFile(path, text.data(), text.size());
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteWholeFile(path, bytes.data(), bytes.size());
}
