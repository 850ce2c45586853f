// The sound events: the fixed tree of groups, events and wave slots, and its readable text.
#include "tools/SoundFormat.h"

#include "tools/Fields.h"
#include "tools/Source.h"

namespace {

// Carries the sound tree between its binary and its text form, with SSoundFile as the meeting
// point of both. The binary pair walks the whole tree in one fixed nesting, passing either a
// reader or a writer to the same-named field functions. The text pair handles used entries only
// and replaces runs of empty groups or events with a count, so that every entry keeps its index. A
// value the printer leaves out must be one the parser puts back by itself, as with the 1.0f bits
// here for pitch and gain.
const uint32_t kOne = 0x3F800000; // 1.0f

// "name" (on), off "name", or N "name": answers the index of the name.
size_t ReadSwitch(const CTextSource& source, uint8_t& value) {
    if (source.IsWord(1, "off")) {
        value = 0;
        return 2;
    }
    if (source.IsNumber(1)) {
        value = source.Byte(1, "the switch value");
        return 2;
    }
    value = 1;
    return 1;
}

// The inverse of ReadSwitch: 1 prints nothing because a missing switch reads as 1. The other forms
// end in a space, so the quoted name can follow directly.
std::string SwitchText(uint8_t value) {
    if (value == 1) return "";
    if (value == 0) return "off ";
    return IntText(value) + " ";
}

} // namespace

SSoundFile ReadSoundBinary(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    CFieldReader in(bytes, fileName);
    SSoundFile file;
    // No counts are read in these loops: the array sizes in SSoundFile alone decide how many
    // records are taken, so changing a size changes the binary layout.
    for (SSoundGroupRec& g : file.groups) {
        SoundGroupHead(in, g);
        for (SSoundEventRec& e : g.events) {
            SoundEventFields(in, e);
            for (SSoundSlotRec& s : e.slots) SoundSlotFields(in, s);
        }
    }
    in.ExpectEnd();
    return file;
}

std::vector<uint8_t> WriteSoundBinary(const SSoundFile& file) {
    CFieldWriter out;
    // Must visit records in the same order as ReadSoundBinary. Empty records are written as well,
    // because a record is known only by its position.
    for (const SSoundGroupRec& g : file.groups) {
        SoundGroupHead(out, g);
        for (const SSoundEventRec& e : g.events) {
            SoundEventFields(out, e);
            for (const SSoundSlotRec& s : e.slots) SoundSlotFields(out, s);
        }
    }
    return out.Bytes();
}

SSoundFile ParseSoundText(CTextSource& source) {
    SSoundFile file;
    // group and event are the indices last opened, with -1 for none yet, while slot is the next
    // free one.
    int group = -1, event = -1, slot = 0;
    auto needGroup = [&]() {
        if (group < 0) source.Fail("expected 'group \"name\"' first");
    };
    auto needEvent = [&]() {
        if (event < 0) source.Fail("expected 'event \"name\"' first");
    };
    while (source.Next()) {
        const std::string& key = source.Keyword();
        if (key == "group" || key == "emptygroups") {
            const int skip =
                key == "group"
                    ? 1
                    : static_cast<int>(source.Integer(1, 1, 64, "the number of empty groups"));
            // Tested before adding, so the index never leaves 0..63. From the start, emptygroups
            // 64 is still accepted (-1 + 64 = 63), and one more group then fails.
            if (group + skip >= 64) source.Fail("more than 64 groups");
            group += skip;
            // Event numbering restarts with each group, and -1 makes needEvent refuse pitch, gain,
            // reserved and wave lines until the new group has an event.
            event = -1;
            if (key == "emptygroups") {
                source.ExpectCount(2, "emptygroups N");
                continue;
            }
            SSoundGroupRec& g = file.groups[static_cast<size_t>(group)];
            const size_t at = ReadSwitch(source, g.on);
            source.ExpectCount(at + 1, "group [off] \"name\"");
            g.name = source.String(at, "the group name");
        } else if (key == "event" || key == "emptyevents") {
            needGroup();
            const int skip =
                key == "event"
                    ? 1
                    : static_cast<int>(source.Integer(1, 1, 256, "the number of empty events"));
            if (event + skip >= 256) source.Fail("more than 256 events in a group");
            event += skip;
            slot = 0;
            if (key == "emptyevents") {
                source.ExpectCount(2, "emptyevents N");
                continue;
            }
            SSoundEventRec& e =
                file.groups[static_cast<size_t>(group)].events[static_cast<size_t>(event)];
            const size_t at = ReadSwitch(source, e.on);
            // The note is optional, so two counts are valid. With a switch, at is 2 and the line
            // has 3 tokens, or 4 with a note.
            if (source.Count() != at + 1 && source.Count() != at + 2)
                source.Fail("expected 'event [off] \"name\" [\"note\"]'");
            e.name = source.String(at, "the event name");
            if (source.Count() == at + 2) e.note = source.String(at + 1, "the event note");
            // PrintSoundText omits pitch and gain when they are 1.0, so they are set here, before
            // any pitch or gain line of this event can replace them.
            e.pitchBits = kOne;
            e.gainBits = kOne;
        } else if (key == "pitch" || key == "gain" || key == "reserved") {
            // The group is asked for first: without one, event is -1 too, and the message should
            // name the line missing first.
            needGroup();
            needEvent();
            source.ExpectCount(2, (key + " value").c_str());
            SSoundEventRec& e =
                file.groups[static_cast<size_t>(group)].events[static_cast<size_t>(event)];
            if (key == "pitch")
                e.pitchBits = source.FloatBits(1, "the pitch");
            else if (key == "gain")
                e.gainBits = source.FloatBits(1, "the gain");
            else
                e.reserved = source.Int32(1, "the reserved value");
        } else if (key == "wave") {
            needGroup();
            needEvent();
            // Waves fill the slots in the order written. The text cannot skip a slot, so the
            // printer has to write out the gaps.
            if (slot >= 16) source.Fail("more than 16 waves in one event");
            SSoundSlotRec& s = file.groups[static_cast<size_t>(group)]
                                   .events[static_cast<size_t>(event)]
                                   .slots[slot++];
            const size_t at = ReadSwitch(source, s.on);
            source.ExpectCount(at + 1, "wave [off] \"file.wav\"");
            s.file = source.String(at, "the wave file name");
        } else {
            source.Fail("unknown keyword '" + key +
                        "': expected group, event, pitch, gain, reserved, wave, emptygroups or "
                        "emptyevents");
        }
    }
    return file;
}

std::string PrintSoundText(const SSoundFile& file) {
    std::string out;
    int lastGroup = -1;
    for (int gi = 0; gi < 64; ++gi) {
        const SSoundGroupRec& g = file.groups[static_cast<size_t>(gi)];
        // Only the count of a skipped record survives in the text, so IsEmpty may hold only for
        // records that a fresh SSoundFile already contains.
        if (g.IsEmpty()) continue;
        // With groups 0 and 3 in use this gives emptygroups 2: the parser moves from 0 to 2, and
        // the next group line opens 3. Empty groups after the last used one are not mentioned.
        if (gi - lastGroup > 1) out += "emptygroups " + IntText(gi - lastGroup - 1) + "\n";
        lastGroup = gi;
        out += "group " + SwitchText(g.on) + Quote(g.name) + "\n";
        int lastEvent = -1;
        for (int ei = 0; ei < 256; ++ei) {
            const SSoundEventRec& e = g.events[static_cast<size_t>(ei)];
            if (e.IsEmpty()) continue;
            if (ei - lastEvent > 1) out += "  emptyevents " + IntText(ei - lastEvent - 1) + "\n";
            lastEvent = ei;
            out += "  event " + SwitchText(e.on) + Quote(e.name);
            if (!e.note.empty()) out += " " + Quote(e.note);
            out += "\n";
            // Compared as bits, so any value other than exactly 1.0 is printed, NaN included.
            if (e.pitchBits != kOne) out += "    pitch " + FloatText(e.pitchBits) + "\n";
            if (e.gainBits != kOne) out += "    gain " + FloatText(e.gainBits) + "\n";
            if (e.reserved) out += "    reserved " + IntText(e.reserved) + "\n";
            // Drops unused slots from the end only. If slots 0 and 2 are in use, used stops at 3
            // and slot 1 is printed as wave off "", which keeps slot 2 in its place when read
            // back.
            int used = 16;
            while (used > 0 && e.slots[used - 1].file.empty() && !e.slots[used - 1].on) --used;
            for (int si = 0; si < used; ++si)
                out += "    wave " + SwitchText(e.slots[si].on) + Quote(e.slots[si].file) + "\n";
        }
    }
    return out;
}
