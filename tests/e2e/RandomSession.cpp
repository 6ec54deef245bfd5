/*
 * Makes random input scripts from a seed and checks that a recorded run and the replay of its
 * recording end alike. RandomSession draws script lines from one Generator, which aims at places
 * measured on a real dialog. RecordAndReplay runs a script while recording it, runs the recording
 * in a second session and compares exit status, dump, pictures and standard error. Window handles
 * are first replaced by their order in the dump, so that two runs can be compared.
 * ShortestFailingPrefix repeats that whole check to cut a failing session down.
 */
#include "RandomSession.h"

#include "support/ReadFile.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

namespace e2e {

namespace {

// `close` ends the session when no box is open; it comes less often.
const char* const kDesktopEvents[]
    = { "focus-out", "focus-in", "minimize", "restore", "focus-out", "focus-in", "close" };
// Keys the walk leaves out: menu mode and the system menu, whose items follow the pointer
// (Alt again, or a click elsewhere, leaves it; Esc and Return would end the session).
const char* const kMenuKeys[] = { "Alt", "F10", "alt+space", "Up", "Down", "Left", "Right" };
const char* const kWheelTurns[] = { "1", "-1", "3", "-2", "0.25", "-0.25", "0.5", "0.0583", "0" };
const char* const kTypedTexts[] = { "a", "Zeile 7", "12", "ü", "日本語", "\U0001F600", "x y" };

// Pointer targets in screen pixels. The dividers hold only x, the right edge of each column; their
// y is taken from the header's middle.
struct Places {
    RECT screen {};
    RECT list {};
    RECT header {};
    std::vector<int> dividers;
    RECT iconic {}; // where the minimised dialog sits
    POINT menu_box {}; // the caption's system-menu box
    POINT caption {}; // the caption's middle
};

const Places& PlacesOfTheDialog()
{
    // Measured at the first call and then shared by every generator of the process, since it costs
    // a program run of its own.
    static const Places places = [] {
        Places p;
        const Json& opening = OpeningDump();
        p.screen = { 0, 0, opening["screen"][0], opening["screen"][1] };
        CaptionPoints caption = CaptionOf(MainDialog(opening));
        p.menu_box = caption.menu_box;
        p.caption = caption.middle;
        const Json& list = Ctl(opening, kList);
        p.list = RectOf(list["rect"]);
        p.header = RectOf(FindClass(list, "SysHeader32")->at("rect"));
        // The widths add up from the header's left end: with left 10 and widths 100 and 60 the
        // dividers are 110 and 170.
        int edge = p.header.left;
        for (const auto& column : list["columns"])
            p.dividers.push_back(edge += column["width"].get<int>());
        // The opening dump cannot tell where the minimised dialog goes, so a separate run
        // minimises it and dumps again.
        Session session;
        session.run("desktop minimize\n" + DumpTo("iconic.json"));
        p.iconic = RectOf(MainDialog(session.json("iconic.json"))["rect"]);
        return p;
    }();
    return places;
}

class Generator {
public:
    // Both sources of chance get the same seed, so one number is enough to ask for a session
    // again.
    explicit Generator(uint32_t seed)
        : m_random(seed)
        , m_walk(seed, RandomWalk::Reach::Everything)
    {
    }

    // One roll of 0 to 99 picks the kind of input, and the gap between two bounds is its share in
    // percent: drags take 50 to 57, so 8 in 100. Drags, bursts of typing and holds append several
    // lines, so a caller must count lines, not calls.
    void add(std::vector<std::string>& lines)
    {
        // A below(k) used as a condition takes its second branch once in k draws: three waits in
        // four are under 60, the fourth may reach 1199.
        int choice = below(100);
        if (choice < 50)
            lines.push_back(m_walk.next());
        else if (choice < 58)
            drag_by_hand(lines);
        else if (choice < 66)
            lines.push_back(at("move", anywhere()));
        else if (choice < 74)
            lines.push_back("wait " + std::to_string(below(4) ? below(60) : below(1200)) + "\n");
        else if (choice < 80)
            lines.push_back(
                std::string("desktop ") + kDesktopEvents[below(std::size(kDesktopEvents))] + "\n");
        else if (choice < 84)
            lines.push_back(at("click", inside(places().iconic)));
        else if (choice < 90)
            type_at_once(lines);
        else if (choice < 93)
            hold(lines);
        else if (choice < 96)
            lines.push_back(std::string("key ") + kMenuKeys[below(std::size(kMenuKeys))] + "\n");
        else if (choice < 97)
            lines.push_back(at("click", places().menu_box));
        else
            lines.push_back("wheel " + point(inside(below(3) ? places().list : places().screen))
                + " " + kWheelTurns[below(std::size(kWheelTurns))] + "\n");
    }

private:
    static const Places& places() { return PlacesOfTheDialog(); }
    // Gives 0 to n - 1; n must not be 0, as it is the divisor. Another draw added anywhere shifts
    // all later ones and so changes what a seed produces.
    int below(size_t n) { return static_cast<int>(m_random() % static_cast<uint32_t>(n)); }
    POINT inside(const RECT& r)
    {
        // Right and bottom are outside, so 10 to 13 gives 10, 11 or 12. The minimum of 1 keeps an
        // empty rectangle from dividing by zero and yields its top left corner.
        return { r.left + below(std::max<LONG>(1, r.right - r.left)),
            r.top + below(std::max<LONG>(1, r.bottom - r.top)) };
    }
    POINT anywhere() { return inside(below(2) ? places().list : places().screen); }
    static std::string point(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    static std::string at(const char* verb, POINT p)
    {
        return std::string(verb) + " " + point(p) + "\n";
    }

    // Pressed on a header divider (or the caption, or anywhere), moved in up to 30 steps
    // with time passing now and then, let go where the path ended or elsewhere.
    POINT drag_start()
    {
        const Places& p = places();
        // Four starts in six are on a divider, one on the caption, one anywhere. The x is moved by
        // -1, 0 or 1, so a divider at 110 is pressed at 109 to 111, on either side of the edge.
        int start = below(6);
        if (start < 4)
            return { p.dividers[below(p.dividers.size())] + below(3) - 1,
                (p.header.top + p.header.bottom) / 2 };
        return start < 5 ? p.caption : anywhere();
    }
    void drag_by_hand(std::vector<std::string>& lines)
    {
        const Places& p = places();
        POINT from = drag_start();
        // One drag in six uses the right button; the flag is kept so that the release names the
        // same button as the press.
        bool right = below(6) == 0;
        lines.push_back("down " + point(from) + (right ? " right\n" : "\n"));
        POINT to = from;
        for (int step = 1 + below(30); step > 0; --step) {
            // A step goes at most 20 pixels sideways and 4 up or down from the last point.
            // Clamping to right - 1 and bottom - 1 keeps it on the screen: on one 800 wide, 790 +
            // 20 becomes 799.
            to = { std::clamp<LONG>(to.x + below(41) - 20, p.screen.left, p.screen.right - 1),
                std::clamp<LONG>(to.y + below(9) - 4, p.screen.top, p.screen.bottom - 1) };
            lines.push_back(at("move", to));
            if (below(8) == 0)
                lines.push_back("wait " + std::to_string(below(300)) + "\n");
        }
        // One release in four jumps to another point with no move leading there.
        if (below(4) == 0)
            to = anywhere();
        lines.push_back("up " + point(to) + (right ? " right\n" : "\n"));
    }

    // Several `type` lines at one instant.
    void type_at_once(std::vector<std::string>& lines)
    {
        // Two to four lines, with no wait between them.
        for (int n = 2 + below(3); n > 0; --n)
            lines.push_back(
                std::string("type ") + kTypedTexts[below(std::size(kTypedTexts))] + "\n");
    }

    // A button held over time where it repeats or tracks (a scroll bar, a button).
    void hold(std::vector<std::string>& lines)
    {
        POINT where = inside(places().list);
        lines.push_back(at("down", where));
        lines.push_back("wait " + std::to_string(below(1000)) + "\n");
        // Half of the releases come at the pressed point, the others wherever anywhere() falls,
        // without a move before them.
        lines.push_back(at("up", below(2) ? where : anywhere()));
    }

    std::mt19937 m_random;
    RandomWalk m_walk;
};

// Numbers windows from 0 in the order of the dump, a parent before its children. A handle met
// again keeps its first number, since emplace leaves an existing entry alone.
void CollectHandles(const Json& window, std::map<Json, int>& places)
{
    places.emplace(window["hwnd"], static_cast<int>(places.size()));
    for (const auto& child : window["children"])
        CollectHandles(child, places);
}

// The map must come from CollectHandles over the same tree: at() throws for a handle it has not
// seen.
void ReplaceHandles(Json& window, const std::map<Json, int>& places)
{
    window["hwnd"] = places.at(window["hwnd"]);
    for (auto& child : window["children"])
        ReplaceHandles(child, places);
}

// The run's end: the dump and the screen as the script left them, the last frame the
// program showed, and how it ended.
struct End {
    Result result;
    // An empty optional means that the run left no such file, for example because it ended before
    // reaching the command.
    std::optional<Json> dump;
    std::optional<gdi::Bitmap> shot;
    std::optional<gdi::Bitmap> last_frame;
};

End RunToTheEnd(Session& session, const std::string& script, std::vector<std::string> options)
{
    options.insert(options.end(), { "--screenshot", session.path("last.png") });
    End end;
    // The dump comes after the whole script, so its presence shows that the script ran through;
    // RecordAndReplay relies on that for ran_to_the_end.
    end.result = session.run(script + DumpTo("end.json") + ShotTo("end.png"), options);
    auto exists = [&](const char* name) { return std::ifstream(session.path(name)).good(); };
    if (exists("end.json"))
        end.dump = WithoutHandles(session.json("end.json"));
    if (exists("end.png"))
        end.shot = session.png("end.png");
    if (exists("last.png"))
        end.last_frame = session.png("last.png");
    return end;
}

// Returns what differs, and an empty string for equal pictures; two missing pictures count as
// equal.
std::string SamePicture(const std::optional<gdi::Bitmap>& a, const std::optional<gdi::Bitmap>& b)
{
    if (a.has_value() != b.has_value())
        return a ? "missing in the replay" : "only in the replay";
    if (!a)
        return "";
    RECT changed = ChangedArea(*a, *b);
    if (IsEmpty(changed))
        return "";
    return "differs in [" + std::to_string(changed.left) + "," + std::to_string(changed.top) + ","
        + std::to_string(changed.right) + "," + std::to_string(changed.bottom) + ")";
}

// The first place where two JSON values differ, as a path.
std::string FirstDifference(const Json& a, const Json& b, const std::string& path)
{
    // Differing types alone are no difference: the JSON library tells signed from unsigned
    // integers by type, yet == finds 3 and 3 equal. Containers of the same type are walked
    // further, which gives paths such as "/windows/0/rect/2: 40 against 41".
    if (a.type() != b.type() || (!a.is_object() && !a.is_array()))
        return a == b ? "" : path + ": " + a.dump() + " against " + b.dump();
    if (a.size() != b.size())
        return path + ": " + std::to_string(a.size()) + " entries against "
            + std::to_string(b.size());
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (auto d = FirstDifference(a[i], b[i], path + "/" + std::to_string(i)); !d.empty())
                return d;
        return "";
    }
    // Looking up the keys of one side is enough: the sizes are equal, so if b has all of them it
    // has no others.
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (!b.contains(it.key()))
            return path + "/" + it.key() + ": missing in the replay";
        if (auto d = FirstDifference(*it, b[it.key()], path + "/" + it.key()); !d.empty())
            return d;
    }
    return "";
}

}

std::vector<std::string> RandomSession(uint32_t seed, int commands)
{
    Generator generator(seed);
    std::vector<std::string> lines;
    while (static_cast<int>(lines.size()) < commands)
        generator.add(lines);
    // The last input may overshoot, so the list is cut to the exact length. With 10 wanted, 8
    // present and a drag of 12 added, only the first two lines of the drag stay and its button is
    // never released.
    lines.resize(commands);
    return lines;
}

Json WithoutHandles(const Json& dump)
{
    // All windows are numbered before anything is replaced, because the active, focus and capture
    // entries may name a window anywhere in the tree.
    std::map<Json, int> places;
    for (const auto& window : dump["windows"])
        CollectHandles(window, places);
    Json out = dump;
    for (auto& window : out["windows"])
        ReplaceHandles(window, places);
    for (const char* role : { "active", "focus", "capture" }) {
        auto found = places.find(out[role]);
        // A value that belongs to no window in the dump stays as it is.
        if (found != places.end())
            out[role] = found->second;
    }
    return out;
}

ReplayCheck RecordAndReplay(const std::string& script)
{
    // Each run has its own session, as both write files of the same names.
    Session recorded, replayed;
    End original = RunToTheEnd(recorded, script, { "--record", recorded.path("session.script") });
    ReplayCheck check;
    check.recording = test::read_file(recorded.path("session.script"));
    check.ran_to_the_end = original.dump.has_value();
    End replay = RunToTheEnd(replayed, check.recording, {});
    // Every comparison appends here, so one check lists all that differs; empty means that the
    // replay matched.
    std::string& out = check.difference;
    if (original.result.status != replay.result.status)
        out += "exit status " + std::to_string(original.result.status) + " against "
            + std::to_string(replay.result.status) + "; ";
    if (original.dump.has_value() != replay.dump.has_value())
        out += original.dump ? "no dump in the replay; " : "a dump only in the replay; ";
    else if (original.dump)
        if (auto d = FirstDifference(*original.dump, *replay.dump, ""); !d.empty())
            out += "dump " + d + "; ";
    if (auto d = SamePicture(original.shot, replay.shot); !d.empty())
        out += "screenshot " + d + "; ";
    if (auto d = SamePicture(original.last_frame, replay.last_frame); !d.empty())
        out += "last frame " + d + "; ";
    // Standard error names each run's own script; what the replay may say is what the
    // original said: nothing, or that the program ended before the script did.
    if (!EndedCleanly(replay.result) && !EndedBeforeTheScript(replay.result))
        out += "the replay said: " + replay.result.err;
    else if (EndedCleanly(original.result) != EndedCleanly(replay.result))
        out += "the original said: " + original.result.err + "the replay: " + replay.result.err;
    return check;
}

// A prefix that fails is looked for by halving, then the one found is shortened a line
// at a time while it still fails: failures need not be monotonic in the prefix's length.
std::vector<std::string> ShortestFailingPrefix(const std::vector<std::string>& session)
{
    // Each call costs two complete program runs, one recorded and one replayed.
    auto fails = [&](size_t n) {
        return !RecordAndReplay(Joined({ session.begin(), session.begin() + n }))
                    .difference.empty();
    };
    // The prefix of length bad fails and the one of length good does not; the ends are taken on
    // trust, so the caller must pass a session that fails as a whole. If 100 lines fail from 37
    // on, the middles are 50, 25, 37, 31, 34, 35 and 36, and bad ends at 37.
    size_t good = 0, bad = session.size();
    while (bad - good > 1) {
        size_t middle = (good + bad) / 2;
        (fails(middle) ? bad : good) = middle;
    }
    // Stops at the first shorter prefix that passes, and keeps at least one line of a session that
    // has any.
    for (size_t n = bad; n > 1 && fails(n - 1); --n)
        bad = n - 1;
    return { session.begin(), session.begin() + bad };
}

// Adds no separator: each entry must bring its own newline.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line;
    return text;
}

}
