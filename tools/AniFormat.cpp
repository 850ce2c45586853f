// The animation library: binary records and their readable text.
#include "tools/AniFormat.h"

#include "tools/Fields.h"
#include "tools/Source.h"

#include <cstdio>

namespace {

// The text spellings of the OpenGL blend factors. BlendText and BlendValue search the same table
// in opposite directions, so a name added here is both printed and parsed. Each value and each
// name appears once, which keeps the way there and back unambiguous.
const struct {
    const char* name;
    int32_t value;
} kBlendNames[] = {
    {"zero", 0},
    {"one", 1},
    {"srccolor", 0x300},
    {"oneminussrccolor", 0x301},
    {"srcalpha", 0x302},
    {"oneminussrcalpha", 0x303},
    {"dstalpha", 0x304},
    {"oneminusdstalpha", 0x305},
    {"dstcolor", 0x306},
    {"oneminusdstcolor", 0x307},
    {"srcalphasaturate", 0x308},
};

// A value without a name is printed as a number, which BlendValue takes back, so unusual factors
// survive the trip through text.
std::string BlendText(int32_t value) {
    for (const auto& b : kBlendNames)
        if (b.value == value) return b.name;
    return IntText(value);
}

int32_t BlendValue(const CTextSource& source, size_t i) {
    if (source.IsNumber(i)) return source.Int32(i, "a blend factor");
    const std::string& word = source.Word(i, "a blend factor");
    for (const auto& b : kBlendNames)
        if (word == b.name) return b.value;
    // No return follows, so this relies on Fail not coming back.
    source.Fail("unknown blend factor '" + word +
                "': expected zero, one, srcalpha, oneminussrcalpha, ... or a number");
}

// A frame name split around its last run of digits: "walk_07.tga" is "walk_", 7 (2 digits), ".tga".
struct SNumbered {
    std::string prefix, suffix;
    // Stays -1 when the name cannot be part of a numbered run; PrintAniText tests for that.
    int number = -1;
    int width = 0;
};

// Searches from the end of the name: first back over what is not a digit, then back over the
// digits. "run2_10.tga" thus splits at 10 and keeps the 2 in the prefix "run2_".
SNumbered SplitNumber(const std::string& name) {
    SNumbered n;
    // A '#' in the name itself would be taken for a digit place when the pattern is parsed again.
    if (name.find('#') != std::string::npos) return n;
    size_t end = name.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    // Six digits at most: that matches the 999999 limit of the parser and keeps std::stoi within
    // an int.
    if (start == end || end - start > 6) return n;
    n.prefix = name.substr(0, start);
    n.suffix = name.substr(end);
    n.width = static_cast<int>(end - start);
    n.number = std::stoi(name.substr(start, end - start));
    return n;
}

std::string Numbered(const std::string& prefix, int number, int width, const std::string& suffix) {
    char digits[32];
    // Pads with zeros up to width but never cuts: 7 in width 2 gives "07", and 100 in width 2
    // gives "100".
    std::snprintf(digits, sizeof digits, "%0*d", width, number);
    return prefix + digits + suffix;
}

} // namespace

SAniFile ReadAniBinary(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    CFieldReader in(bytes, fileName);
    SAniFile file;
    // The count is read against kMaxAnims before it sizes the vector, so a damaged file cannot ask
    // for a huge allocation.
    const int32_t count = in.Count("the animation count", kMaxAnims);
    file.anims.resize(static_cast<size_t>(count));
    // The reader and the writer both go through AnimFields, so the two directions share one order
    // of fields.
    for (SAniAnim& a : file.anims) AnimFields(in, a);
    in.ExpectEnd();
    return file;
}

std::vector<uint8_t> WriteAniBinary(const SAniFile& file) {
    CFieldWriter out;
    out.Int32(static_cast<int32_t>(file.anims.size()));
    for (const SAniAnim& a : file.anims) AnimFields(out, a);
    return out.Bytes();
}

// Works line by line: an anim line starts a new animation, and the other keywords fill in the
// latest one. What a line leaves out keeps the default of SAniAnim or SAniFrame. The counts
// checked here include the keyword itself.
SAniFile ParseAniText(CTextSource& source) {
    SAniFile file;
    SAniAnim* anim = nullptr;
    while (source.Next()) {
        const std::string& key = source.Keyword();
        if (key == "anim") {
            source.ExpectAtLeast(4, "anim \"name\" width height [once | loop N]");
            file.anims.emplace_back();
            // Taken anew after each emplace_back, because growing the vector may move the
            // animations and leave an older pointer dangling.
            anim = &file.anims.back();
            anim->name = source.String(1, "the animation name");
            anim->width = source.Int32(2, "the width");
            anim->height = source.Int32(3, "the height");
            // Four words mean no loop setting, five must end in once, and six must have loop and
            // its value; other shapes fail.
            if (source.Count() == 5 && source.IsWord(4, "once")) {
                anim->loop = 0;
            } else if (source.Count() == 6 && source.IsWord(4, "loop")) {
                anim->loop = source.Byte(5, "the loop flag");
            } else if (source.Count() != 4) {
                source.Fail("expected 'anim \"name\" width height [once | loop N]'");
            }
            continue;
        }
        if (!anim) source.Fail("expected 'anim \"name\" width height' before '" + key + "'");
        if (key == "values") {
            source.ExpectCount(5, "values A B C D");
            anim->valueA = source.Int32(1, "valueA");
            anim->valueB = source.Int32(2, "valueB");
            anim->valueC = source.Int32(3, "valueC");
            anim->valueD = source.Int32(4, "valueD");
        } else if (key == "blend") {
            source.ExpectCount(3, "blend source destination");
            anim->blendSrc = BlendValue(source, 1);
            anim->blendDst = BlendValue(source, 2);
        } else if (key == "sound") {
            source.ExpectCount(2, "sound \"file.wav\"");
            anim->sound = source.String(1, "the sound file name");
        } else if (key == "frame") {
            if (source.Count() != 2 && source.Count() != 3)
                source.Fail("expected 'frame \"image.tga\" [value]'");
            SAniFrame frame;
            frame.image = source.String(1, "the frame image name");
            if (source.Count() == 3) frame.value = source.Int32(2, "the frame value");
            anim->frames.push_back(frame);
        } else if (key == "frames") {
            source.ExpectCount(4, "frames \"name_##.tga\" first last");
            const std::string pattern = source.String(1, "the frame name pattern");
            const size_t hashes = pattern.find('#');
            if (hashes == std::string::npos)
                source.Fail("expected '#' digits in the frame name pattern");
            // Only the first unbroken run of '#' stands for the number; what follows it belongs to
            // the suffix.
            size_t width = 0;
            while (hashes + width < pattern.size() && pattern[hashes + width] == '#') ++width;
            const int first =
                static_cast<int>(source.Integer(2, 0, 999999, "the first frame number"));
            // The lower bound is first, so the range cannot run backwards and holds at least one
            // frame.
            const int last =
                static_cast<int>(source.Integer(3, first, 999999, "the last frame number"));
            // The last number is the longest, so checking it covers the whole range: 100 does not
            // fit "##".
            if (std::to_string(last).size() > width)
                source.Fail("frame number " + std::to_string(last) + " does not fit in " +
                            std::to_string(width) + " '#'");
            // "walk_##.tga" 7 9 becomes walk_07.tga, walk_08.tga and walk_09.tga, each with the
            // default frame value.
            for (int n = first; n <= last; ++n) {
                SAniFrame frame;
                frame.image = Numbered(pattern.substr(0, hashes), n, static_cast<int>(width),
                                       pattern.substr(hashes + width));
                anim->frames.push_back(frame);
            }
        } else {
            source.Fail("unknown keyword '" + key +
                        "': expected anim, values, blend, sound, frame or frames");
        }
    }
    return file;
}

// Leaves out what equals the defaults: loop 1, four zero values, the usual alpha blend and no
// sound. Parsing the text gives the same library only while these match the defaults in SAniAnim,
// so change both together.
std::string PrintAniText(const SAniFile& file) {
    std::string out;
    for (const SAniAnim& a : file.anims) {
        out += "anim " + Quote(a.name) + " " + IntText(a.width) + " " + IntText(a.height);
        if (a.loop == 0)
            out += " once";
        else if (a.loop != 1)
            out += " loop " + IntText(a.loop);
        out += "\n";
        if (a.valueA || a.valueB || a.valueC || a.valueD)
            out += "  values " + IntText(a.valueA) + " " + IntText(a.valueB) + " " +
                   IntText(a.valueC) + " " + IntText(a.valueD) + "\n";
        if (a.blendSrc != 0x302 || a.blendDst != 0x303)
            out += "  blend " + BlendText(a.blendSrc) + " " + BlendText(a.blendDst) + "\n";
        if (!a.sound.empty()) out += "  sound " + Quote(a.sound) + "\n";
        size_t i = 0;
        while (i < a.frames.size()) {
            const SNumbered start = SplitNumber(a.frames[i].image);
            size_t run = 1;
            // A frame with a value cannot join a run, since a frames line has no place for one.
            if (start.number >= 0 && a.frames[i].value == 0) {
                while (i + run < a.frames.size()) {
                    const SAniFrame& f = a.frames[i + run];
                    const SNumbered next = SplitNumber(f.image);
                    // The width must match too: "a_9" and "a_10" have widths 1 and 2 and stay
                    // apart, while "a_09" and "a_10" join. Rebuilding the name proves that the
                    // pattern will give back exactly this file.
                    if (f.value != 0 || next.number != start.number + static_cast<int>(run) ||
                        next.width != start.width || next.prefix != start.prefix ||
                        next.suffix != start.suffix ||
                        Numbered(next.prefix, next.number, next.width, next.suffix) != f.image)
                        break;
                    ++run;
                }
            }
            // A single frame is not worth a pattern and falls through to the plain frame line.
            if (run >= 2 && Numbered(start.prefix, start.number, start.width, start.suffix) ==
                                a.frames[i].image) {
                out += "  frames " +
                       Quote(start.prefix + std::string(static_cast<size_t>(start.width), '#') +
                             start.suffix) +
                       " " + IntText(start.number) + " " +
                       IntText(start.number + static_cast<int>(run) - 1) + "\n";
                // Steps over the whole run, which this one line has covered.
                i += run;
                continue;
            }
            out += "  frame " + Quote(a.frames[i].image);
            if (a.frames[i].value != 0) out += " " + IntText(a.frames[i].value);
            out += "\n";
            ++i;
        }
    }
    return out;
}
