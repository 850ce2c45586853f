// The game's string value.
#include "core/Str.h"

#include <algorithm>
#include <cstring>

// Keeps text in a heap buffer that each string owns alone, with its length and capacity beside it.
// Even an empty string has a one-byte buffer, so data_ is never null. Assignment and joining size
// the buffer through Fit, while MakeUpper, SetAt and Mid, with Left and Right on top of it, edit
// in place and leave the capacity alone.
CStr::CStr() : length_(0), capacity_(1), data_(new char[1]) {
    data_[0] = '\0';
}

// The default constructor runs first because the assignment reads and may free the old buffer. A
// null text gives an empty string.
CStr::CStr(const char* text) : CStr() {
    *this = text;
}

CStr::CStr(const CStr& other)
    : length_(other.length_), capacity_(other.capacity_), data_(new char[other.capacity_]) {
    std::memcpy(data_, other.data_, static_cast<size_t>(length_) + 1);
}

CStr::~CStr() {
    delete[] data_;
}

int CStr::CapacityFor(int n) {
    // The result has room for n characters and the NUL, plus some to grow: 10 gives 64, 100 gives
    // 202 and 3000 gives 7097.
    if (n < 64) return 64;
    if (n < 2048) return 2 * n + 2;
    return n + 4097;
}

void CStr::Fit(int n, bool keep) {
    if (n == length_) return;
    const bool grow = n + 1 > capacity_;
    // A buffer more than twice as large as needed is given back: going from 100 characters to 40,
    // 82 is below 202, so a buffer of 64 replaces it.
    const bool shrink = 2 * n + 2 < capacity_;
    if (grow || shrink) {
        const int capacity = CapacityFor(n);
        char* data = new char[capacity];
        const int kept = keep ? std::min(n, length_) : 0;
        std::memcpy(data, data_, static_cast<size_t>(kept));
        delete[] data_;
        data_ = data;
        capacity_ = capacity;
    }
    length_ = n;
    data_[length_] = '\0';
}

CStr& CStr::operator=(const CStr& other) {
    if (this == &other) return *this;
    Fit(other.length_, false);
    std::memcpy(data_, other.data_, static_cast<size_t>(length_) + 1);
    return *this;
}

CStr& CStr::operator=(const char* text) {
    if (!text) text = "";
    if (text == data_) return *this;
    const int n = static_cast<int>(std::strlen(text));
    if (text >= data_ && text < data_ + capacity_) {
        // Assigning a part of ourselves: copy before the buffer changes.
        CStr copy(text);
        return *this = copy;
    }
    Fit(n, false);
    std::memcpy(data_, text, static_cast<size_t>(n) + 1);
    return *this;
}

bool CStr::operator==(const CStr& other) const {
    // Compares by length, so a NUL put inside by SetAt does not end the comparison. The overload
    // for plain text stops at the first NUL.
    return length_ == other.length_ &&
           std::memcmp(data_, other.data_, static_cast<size_t>(length_)) == 0;
}

bool CStr::operator==(const char* text) const {
    return std::strcmp(data_, text ? text : "") == 0;
}

CStr CStr::Joined(const char* a, int lengthA, const char* b, int lengthB) {
    // The result has its own buffer, so both parts may point into the operands, even into the same
    // string twice.
    CStr out;
    out.Fit(lengthA + lengthB, false);
    std::memcpy(out.data_, a, static_cast<size_t>(lengthA));
    std::memcpy(out.data_ + lengthA, b, static_cast<size_t>(lengthB));
    out.data_[out.length_] = '\0';
    return out;
}

CStr operator+(const CStr& a, const CStr& b) {
    return CStr::Joined(a.data_, a.length_, b.data_, b.length_);
}

CStr operator+(const CStr& a, const char* b) {
    if (!b) b = "";
    return CStr::Joined(a.data_, a.length_, b, static_cast<int>(std::strlen(b)));
}

CStr operator+(const char* a, const CStr& b) {
    if (!a) a = "";
    return CStr::Joined(a, static_cast<int>(std::strlen(a)), b.data_, b.length_);
}

CStr& CStr::MakeUpper() {
    for (int i = 0; i < length_; ++i)
        if (data_[i] >= 'a' && data_[i] <= 'z') data_[i] = static_cast<char>(data_[i] - 'a' + 'A');
    return *this;
}

CStr CStr::FileName() const {
    // Starting at the last character but one skips a closing backslash, which stays in the result:
    // "a\b\" gives "b\".
    for (int i = length_ - 2; i >= 0; --i)
        if (data_[i] == '\\') return CStr(data_ + i + 1);
    return *this;
}

char CStr::GetAt(int position) const {
    if (position < 1 || position > length_) return 0;
    return data_[position - 1];
}

CStr& CStr::SetAt(int position, char c) {
    if (position >= 1 && position <= length_) data_[position - 1] = c;
    return *this;
}

CStr& CStr::Mid(int start, int count) {
    // A start below 1 moves to 1 without shortening count. A start past the end or a negative
    // count empties the string.
    if (start < 1) start = 1;
    if (start > length_ || count < 0) {
        length_ = 0;
        data_[0] = '\0';
        return *this;
    }
    count = std::min(count, length_ - start + 1);
    // Source and target may overlap, hence memmove. Mid(3, 2) of "abcdef" moves "cd" to the front.
    std::memmove(data_, data_ + start - 1, static_cast<size_t>(count));
    length_ = count;
    data_[length_] = '\0';
    return *this;
}

CStr& CStr::Left(int count) {
    return Mid(1, count);
}

CStr& CStr::Right(int count) {
    count = std::clamp(count, 0, length_);
    // Right(2) of "abcde" becomes Mid(4, 2), "de". A count of 0 starts one past the end, which Mid
    // turns into an empty string.
    return Mid(length_ - count + 1, count);
}

CStr ReadLenString(FILE* file) {
    // One thread reads each file: the stream's lock is not wanted.
    const int length = getc_unlocked(file);
    if (length == EOF || length == 0) return CStr();
    char buffer[256];
    const size_t got = fread_unlocked(buffer, 1, static_cast<size_t>(length), file);
    // A length byte is at most 255, so the NUL fits. After a short read it follows the characters
    // that did arrive.
    buffer[got] = '\0';
    return CStr(buffer);
}
