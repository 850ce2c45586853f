// TGA reading, texture upload and the shared texture registry.
#include "engine/Texture.h"

#include "core/DataPath.h"
#include "core/Log.h"
#include "engine/Display.h"

#include <GL/gl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <utility>

// Reads TGA pictures, plain or gzipped, sends them to OpenGL and keeps a table so that a name
// already sent is shared, not read again. GetGlName starts the lazy path: Load looks in g_textures
// first, and on a miss ReadTga fills pixels_ and Upload sends them, adds the table entry and frees
// them. ReadTgaAhead can do the reading earlier; ReadTga then takes the pixels from g_readAhead
// instead of the file. Neither list has a lock, so callers must keep threads apart.
CTextureManagement g_textures;

namespace {

// A power of two has a single bit set, so n & (n - 1) is 0: 64 & 63 is 0, while 96 & 95 is 64.
// Zero is refused by n >= 1.
bool IsPowerOfTwoUpTo2048(int n) {
    return n >= 1 && n <= 2048 && (n & (n - 1)) == 0;
}

// The bounding box of the texels whose alpha is above 0 in blue-green-red-alpha pixels.
STexelRect VisibleTexels(const uint8_t* pixels, int width, int height) {
    // Starts inside out, so the first visible row sets all four edges. In a 4x2 picture whose one
    // visible texel is the third of row 0, first and last are both 2 and the box becomes left 2,
    // right 3, bottom 0, top 1.
    STexelRect box{width, height, 0, 0};
    for (int row = 0; row < height; ++row) {
        const uint8_t* alpha = pixels + static_cast<size_t>(row) * width * 4 + 3;
        int first = 0;
        while (first < width && alpha[first * 4] == 0) ++first;
        if (first == width) continue;
        // Needs no lower bound: texel first is visible, so the scan stops there at the latest.
        int last = width - 1;
        while (alpha[last * 4] == 0) --last;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last + 1);
        box.bottom = std::min(box.bottom, row);
        box.top = row + 1;
    }
    if (box.right == 0) return {};
    return box;
}

} // namespace

// loadTried_ is set before the load, so a file that fails is not read again on each call; the
// result stays 0 until Release clears the flag.
uint32_t CTexture::GetGlName() {
    if (!loadTried_) {
        loadTried_ = true;
        Load(name_.c_str());
    }
    return glName_;
}

bool CTexture::Load(const char* path) {
    glName_ = 0;
    // A hit copies the values at once, because the pointer leads into the table, where Remove
    // moves entries.
    if (const CTextureManagement::SEntry* shared = g_textures.Find(CStr(path))) {
        glName_ = shared->glName;
        width_ = shared->width;
        height_ = shared->height;
        visible_ = shared->visible;
        name_ = path;
        g_log.Write(loglevel::Loaded, "ignoring %s", name_.c_str());
        return true;
    }
    if (!ReadTga(path)) return false;
    return Upload();
}

bool CTexture::LoadFile(const char* path) {
    if (!ReadTga(path)) return false;
    return Upload();
}

// Clears loadTried_ itself because Unload returns early when there is no OpenGL name, as after a
// failed load.
void CTexture::Release() {
    Unload();
    width_ = height_ = bpp_ = 0;
    visible_ = {};
    std::vector<uint8_t>().swap(pixels_);
    name_ = "";
    loadTried_ = false;
}

void CTexture::Unload() {
    if (!glName_) return;
    const GLuint name = glName_;
    glDeleteTextures(1, &name);
    g_textures.Remove(glName_);
    g_textures.CountFreed(sentBytes_);
    sentBytes_ = 0;
    glName_ = 0;
    loadTried_ = false;
}

namespace {

enum class ETgaRead { Ok, CannotOpen, TooBig, BadFormat, Destroyed, NoRoom };

struct STga {
    int width = 0;
    int height = 0;
    int bpp = 0;
    std::vector<uint8_t> pixels;
};

// Reads a TGA's header and pixels, unpacking no more than the header's size
// and only if that is at most room; tells nothing, the callers do.
ETgaRead ReadTgaFile(const char* path, STga& tga, size_t room) {
    FILE* file = OpenDataFile(path, "rb");
    // The data folder keeps its pictures compressed with gzip; zlib reads a
    // plain TGA through the same calls, unchanged.
    const int fd = file ? dup(fileno(file)) : -1;
    if (file) std::fclose(file);
    gzFile in = fd >= 0 ? gzdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !in) close(fd);
    if (!in) return ETgaRead::CannotOpen;
    uint8_t header[18] = {};
    const int got = gzread(in, header, sizeof header);
    (void)got; // a short header leaves zeros, which the size check refuses
    tga.width = header[12] | (header[13] << 8);
    tga.height = header[14] | (header[15] << 8);
    tga.bpp = header[16];
    ETgaRead result = ETgaRead::Ok;
    if (tga.width > g_display.maxTextureSize || tga.height > g_display.maxTextureSize) {
        result = ETgaRead::TooBig;
    } else if (!IsPowerOfTwoUpTo2048(tga.width) || !IsPowerOfTwoUpTo2048(tga.height) ||
               tga.bpp % 8 != 0 || tga.bpp > 32) {
        result = ETgaRead::BadFormat;
    } else {
        const size_t size = static_cast<size_t>(tga.width) * tga.height * (tga.bpp / 8);
        if (size < 1) {
            result = ETgaRead::Destroyed;
        } else if (size > room) {
            result = ETgaRead::NoRoom;
        } else {
            tga.pixels.resize(size);
            if (gzread(in, tga.pixels.data(), static_cast<unsigned>(size)) !=
                static_cast<int>(size))
                result = ETgaRead::Destroyed;
        }
    }
    gzclose(in);
    if (result != ETgaRead::Ok) std::vector<uint8_t>().swap(tga.pixels);
    return result;
}

// Pictures read ahead and not yet taken, by the path they were asked for with.
std::vector<std::pair<std::string, STga>> g_readAhead;

} // namespace

void ReadTgaAhead(const char* path) {
    STga tga;
    // The room is looked at when the picture is taken.
    if (ReadTgaFile(path, tga, SIZE_MAX) == ETgaRead::Ok)
        g_readAhead.emplace_back(path, std::move(tga));
}

void DropTgasReadAhead() {
    std::vector<std::pair<std::string, STga>>().swap(g_readAhead);
}

bool CTexture::ReadTga(const char* path) {
    pixels_.clear();
    STga tga;
    ETgaRead result = ETgaRead::Ok;
    const auto ahead = std::find_if(g_readAhead.begin(), g_readAhead.end(),
                                    [path](const auto& entry) { return entry.first == path; });
    if (ahead != g_readAhead.end()) {
        tga = std::move(ahead->second);
        g_readAhead.erase(ahead);
        if (tga.pixels.size() > g_textures.RoomLeft()) result = ETgaRead::NoRoom;
    } else {
        result = ReadTgaFile(path, tga, g_textures.RoomLeft());
    }
    if (result != ETgaRead::CannotOpen) {
        width_ = tga.width;
        height_ = tga.height;
        bpp_ = tga.bpp;
    }
    switch (result) {
    case ETgaRead::Ok:
        pixels_ = std::move(tga.pixels);
        return true;
    case ETgaRead::CannotOpen:
        g_log.Write(loglevel::NotLoaded, "Cannot load %s", path);
        break;
    case ETgaRead::TooBig:
        g_log.Write(loglevel::BadTexture, "Texture to big '%s' %dx%d", path, width_, height_);
        break;
    case ETgaRead::BadFormat:
        g_log.Write(loglevel::BadTexture, "Bad format of texture '%s' %dx%dx%d", path, width_,
                    height_, bpp_);
        break;
    case ETgaRead::Destroyed:
        g_log.Write(loglevel::BadTexture, "File '%s' is propably destroyed.", path);
        break;
    case ETgaRead::NoRoom:
        g_log.Write(loglevel::TextureNotSent, "Texture memory full '%s' %dx%dx%d", path, width_,
                    height_, bpp_);
        break;
    }
    return false;
}

bool CTexture::Upload() {
    if (pixels_.empty()) {
        g_log.Write(loglevel::TextureNotSent, "Texture(%d) '%s' %dx%dx%d", glName_, name_.c_str(),
                    width_, height_, bpp_);
        return false;
    }
    GLenum format = 0;
    GLint internalFormat = 0;
    switch (bpp_) {
    case 32:
        format = GL_BGRA;
        internalFormat = GL_RGBA;
        break;
    case 24:
        format = GL_BGR;
        internalFormat = GL_RGB;
        break;
    case 8:
        format = GL_LUMINANCE;
        internalFormat = 1;
        break;
    default:
        // 16-bit and other depths pass the header checks but have no upload.
        g_log.Write(loglevel::NotLoaded, "Unknown file format of texture BPP=%d", bpp_);
        std::vector<uint8_t>().swap(pixels_);
        return false;
    }
    visible_ = bpp_ == 32 ? VisibleTexels(pixels_.data(), width_, height_)
                          : STexelRect{0, 0, width_, height_};
    GLuint name = 0;
    glGenTextures(1, &name);
    glName_ = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glEnable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    static_cast<GLint>(g_display.textureMinFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    static_cast<GLint>(g_display.textureMagFilter));
    // Clamped to the edge texels, not to the border colour, so that linear
    // filtering does not darken the rim of every sprite.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of 8-bit and 24-bit images need not be 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width_, height_, 0, format, GL_UNSIGNED_BYTE,
                 pixels_.data());
    sentBytes_ = pixels_.size();
    g_textures.CountSent(sentBytes_);
    g_log.Write(loglevel::Ready, "Texture(%d) '%s' %dx%dx%d id=%d", glName_, name_.c_str(), width_,
                height_, bpp_, glName_);
    g_textures.Add(name_, *this, glName_);
    std::vector<uint8_t>().swap(pixels_);
    return true;
}

bool CTextureManagement::Add(const CStr& name, const CTexture& texture, uint32_t glName) {
    // The last slot stays free: with kSize 4096 the table takes 4095 entries.
    if (count_ + 1 >= kSize) {
        g_log.Write(loglevel::TableFull, "CTextureManagement::Add 'out of range'");
        return false;
    }
    names_[count_] = name;
    names_[count_].MakeUpper();
    entries_[count_] = SEntry{glName, texture.Width(), texture.Height(), texture.Visible()};
    ++count_;
    return true;
}

const CTextureManagement::SEntry* CTextureManagement::Find(const CStr& name) const {
    CStr upper(name);
    upper.MakeUpper();
    for (int i = 0; i < count_; ++i)
        if (names_[i] == upper) return &entries_[i];
    return nullptr;
}

void CTextureManagement::Remove(uint32_t glName) {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].glName != glName) continue;
        // The last entry fills the gap.
        --count_;
        // Removing entry 1 of four moves entry 3 into its place, so the order is not kept. If the
        // removed entry is the last, it is copied onto itself and its name is then blanked.
        names_[i] = names_[count_];
        entries_[i] = entries_[count_];
        names_[count_] = "";
        return;
    }
}

// Deletes no OpenGL textures. The old values stay in entries_, but Find stops at count_ and cannot
// reach them.
void CTextureManagement::Clear() {
    for (int i = 0; i < count_; ++i) names_[i] = "";
    count_ = 0;
}
