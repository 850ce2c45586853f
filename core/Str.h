// The game's string value: names of everything in the catalogues, and paths.
#pragma once

#include <cstdio>

// Positions are 1-based. The buffer always holds a NUL after the characters.
class CStr {
public:
    CStr();
    CStr(const char* text);
    CStr(const CStr& other);
    ~CStr();

    CStr& operator=(const CStr& other);
    CStr& operator=(const char* text);

    bool operator==(const CStr& other) const;
    bool operator==(const char* text) const;

    friend CStr operator+(const CStr& a, const CStr& b);
    friend CStr operator+(const CStr& a, const char* b);
    friend CStr operator+(const char* a, const CStr& b);

    const char* c_str() const { return data_; }
    int Length() const { return length_; }
    int Capacity() const { return capacity_; }

    CStr& MakeUpper();
    // The part after the last backslash, not counting a backslash at the very end.
    CStr FileName() const;
    char GetAt(int position) const;
    CStr& SetAt(int position, char c);
    CStr& Mid(int start, int count);
    CStr& Left(int count);
    CStr& Right(int count);

    // Buffer size used for n characters.
    static int CapacityFor(int n);

private:
    static CStr Joined(const char* a, int lengthA, const char* b, int lengthB);
    // Makes the buffer hold n characters; keeps the first min(n, length) when keep is set.
    void Fit(int n, bool keep);

    int length_;
    int capacity_;
    char* data_;
};

// A string of the binary data files: one length byte, then the characters.
// A length byte of 128 or more counts as 128..255 characters. At the end of
// the file the result is empty.
CStr ReadLenString(FILE* file);
