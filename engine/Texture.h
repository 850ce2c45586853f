// Textures made from TGA files, loaded on first use and shared by file name.
#pragma once

#include "core/Str.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Texels from `left` to `right` and from row `bottom` to `top` (ends
// excluded), rows counted in upload order.
struct STexelRect {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

class CTexture {
public:
    CTexture() = default;
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    void SetName(const char* name) { name_ = name; }
    const CStr& Name() const { return name_; }
    // The OpenGL name, loading the file on the first call; 0 when it failed.
    uint32_t GetGlName();
    // The lazy load: shares a texture already sent under the same name.
    bool Load(const char* path);
    // Reads and sends the file at once, bypassing the registry look-up.
    bool LoadFile(const char* path);
    // The OpenGL name as it stands, without a load: for textures sent with LoadFile.
    uint32_t GlName() const { return glName_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Bpp() const { return bpp_; }
    // The texels that can show: those with an alpha above 0, or the whole
    // picture when it has no alpha. Empty when nothing can show.
    const STexelRect& Visible() const { return visible_; }

    // Deletes the OpenGL texture and forgets the file: the texture is as new.
    void Release();
    // Deletes the OpenGL texture but keeps the file's name: the next
    // GetGlName loads it again.
    void Unload();

    // Reads the TGA at path into the pixel buffer, with its checks and log
    // lines. A picture the texture memory has no room left for is refused
    // before its pixels are unpacked.
    bool ReadTga(const char* path);
    // Sends the pixel buffer to OpenGL and registers the texture.
    bool Upload();

private:
    int width_ = 0;
    int height_ = 0;
    int bpp_ = 0;
    std::vector<uint8_t> pixels_;
    STexelRect visible_;
    uint32_t glName_ = 0;
    // What this texture's own upload counts in the texture memory; 0 for
    // one shared from the registry.
    size_t sentBytes_ = 0;
    CStr name_;
    bool loadTried_ = false;
};

// Reads a TGA's pixels ahead, on any one thread while no other reads
// pictures, for the next ReadTga of the same path. A file with any fault is
// not kept and nothing is logged: ReadTga reads it again and tells.
void ReadTgaAhead(const char* path);
// Forgets the pictures read ahead and not yet taken.
void DropTgasReadAhead();

// The registry of textures already sent to OpenGL, by upper-cased file name.
class CTextureManagement {
public:
    static constexpr int kSize = 4096;
    // The most bytes of pictures held by OpenGL at once. Every picture of
    // the game's data together takes 44 MB, the menu 8 MB and the largest
    // level 17 MB; without a bound, hostile pictures of a few kilobytes
    // each that unpack to 1024 x 1024 x 32 took a gigabyte.
    static constexpr size_t kMaxSentBytes = size_t{256} << 20;

    struct SEntry {
        uint32_t glName = 0;
        int width = 0;
        int height = 0;
        STexelRect visible;
    };

    bool Add(const CStr& name, const CTexture& texture, uint32_t glName);
    // The entry registered under name (any letter case), or nullptr.
    const SEntry* Find(const CStr& name) const;
    int Count() const { return count_; }
    // Forgets the entry of a texture that is deleted, so a long session
    // that loads level after level never fills the table.
    void Remove(uint32_t glName);
    void Clear();

    // The texture memory: the bytes of pictures sent to OpenGL and not yet
    // deleted, whether registered or not.
    size_t SentBytes() const { return sentBytes_; }
    size_t RoomLeft() const { return kMaxSentBytes - std::min(sentBytes_, kMaxSentBytes); }
    void CountSent(size_t bytes) { sentBytes_ += bytes; }
    void CountFreed(size_t bytes) { sentBytes_ -= std::min(bytes, sentBytes_); }

private:
    // Entries keep the values of the texture they came from, so a catalogue
    // that frees its textures leaves nothing dangling here.
    CStr names_[kSize];
    SEntry entries_[kSize];
    int count_ = 0;
    size_t sentBytes_ = 0;
};

extern CTextureManagement g_textures;
