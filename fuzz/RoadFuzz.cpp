/*
 * Runs one road of a program over a fuzzer input and checks what every run must satisfy. The input
 * is split into a key script and a polygon file, screened by the plain reader against a drawing
 * budget, and written to the scratch directory. The road then runs inside a RunCapture over
 * guarded tables that persist between runs and are cleared first. Afterwards it checks the guards,
 * the exit code, the captured output, the table indices, the kit's call record and key counts,
 * and, for a polygon with a full record, the edge and closed-polygon geometry; any breach goes
 * through Fail.
 */
#include "fuzz/RoadFuzz.h"

#include "common/Tables.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/PlainReader.h"
#include "fuzz/RoadGeometry.h"
#include "kit/headless.h"

#include <cstring>
#include <string>
#include <vector>

namespace fuzz {

namespace {

constexpr char kKeysTag[] = "keys:";
// Compared byte for byte with the text of each recorded outtextxy call to count the tooth
// messages.
constexpr char kToothMessage[] = " ToothIndex not defined - Error occured\n";
constexpr char kModeLetters[] = "bBpPmMcC";

// The headless kit spends some microseconds on every 2-pixel step of the
// drawing animation inside the window: a file whose chain covers more than
// this inside the window is left out, so that one run stays within seconds.
constexpr long long kChainLengthBudget = 2000000;

// Each table holds kTableSize entries with 16 guard entries on either side.
template <typename T>
using Table = GuardedTable<T, kTableSize>;

// One guarded table per array the road receives through RunTables.
struct Tables {
    Table<short[2]> VERTEX, WERTEX, XYmin, XYmax, VERTEX0, H, Z, U;
    Table<double> Slope;
    Table<int> IndSharedEdge, I, K;
    Table<char> C, E;

    // Run before every road so no entry keeps a value from the previous input and every guard
    // holds the pattern again.
    void Clear()
    {
        for (auto* t : {&VERTEX, &WERTEX, &XYmin, &XYmax, &VERTEX0, &H, &Z, &U})
            t->Clear();
        Slope.Clear();
        IndSharedEdge.Clear();
        I.Clear();
        K.Clear();
        C.Clear();
        E.Clear();
    }

    void CheckGuards()
    {
        VERTEX.CheckGuards("VERTEX");
        WERTEX.CheckGuards("WERTEX");
        XYmin.CheckGuards("XYmin");
        XYmax.CheckGuards("XYmax");
        VERTEX0.CheckGuards("VERTEX0");
        H.CheckGuards("H");
        Z.CheckGuards("Z");
        U.CheckGuards("U");
        Slope.CheckGuards("Slope");
        IndSharedEdge.CheckGuards("IndSharedEdge");
        I.CheckGuards("I");
        K.CheckGuards("K");
        C.CheckGuards("C");
        E.CheckGuards("E");
    }
};

bool IsModeKey(int key)
{
    // The range test runs before strchr because strchr finds a key of 0 at the string's
    // terminator.
    return key > 0 && key < 128 && std::strchr(kModeLetters, key) != nullptr;
}

bool IndexOrNone(int v)
{
    return v >= -1 && v <= kLastEntry;
}

bool InTable(int v)
{
    return v >= 0 && v <= kLastEntry;
}

// Whether the key loop, reading from keys[from] on, draws a Mosaic picture
// before the key that ends it.
bool ReachesMosaic(const std::vector<int>& keys, size_t from)
{
    // For example, keys "bmx" from 0 give true, while "bx" gives false because 'x' ends the loop
    // first.
    for (size_t k = from; k < keys.size(); ++k) {
        if (keys[k] == 'm' || keys[k] == 'M')
            return true;
        if (!IsModeKey(keys[k]))
            return false;
    }
    return false;
}

}  // namespace

void RunRoadChecked(DemoRoad road, Rotation rotation, int xgrid, int ygrid, const char* polygonFile,
                    const uint8_t* data, size_t size)
{
    // Allocated once and reused by every run of the process.
    static Tables* tables = new Tables;
    Tables& t = *tables;

    std::vector<int> keys;
    const uint8_t* file = data;
    size_t fileSize = size;
    const size_t tagLength = sizeof kKeysTag - 1;
    // For example, "keys:bm\n3 ..." gives keys 'b', 'm' and a file that starts at "3"; without a
    // line feed the whole input is the script and the file is empty.
    if (size >= tagLength && std::memcmp(data, kKeysTag, tagLength) == 0) {
        size_t end = tagLength;
        while (end < size && data[end] != '\n')
            ++end;
        for (size_t k = tagLength; k < end; ++k)
            keys.push_back(data[k]);
        file = end < size ? data + end + 1 : data + size;
        fileSize = end < size ? size - end - 1 : 0;
    }
    // The budget is checked before anything is written or run, so an oversized input costs only
    // the plain read.
    const PlainPolygon plain = ReadPlainly(file, fileSize);
    if (VisibleChainLength(plain) > kChainLengthBudget)
        return;

    // An empty input removes the file; a "keys:" line with nothing after it writes an empty file,
    // and the empty literal keeps the pointer non-null.
    if (size == 0)
        WriteScratchFile(polygonFile, nullptr, 0);
    else
        WriteScratchFile(polygonFile, fileSize ? file : reinterpret_cast<const uint8_t*>(""), fileSize);

    // The tables and kit must be reset and the script set before the road starts.
    t.Clear();
    kit::HeadlessReset();
    kit::SetKeyScript(keys);
    RunTables T = {
        t.VERTEX.data(),  t.WERTEX.data(), t.XYmin.data(), t.XYmax.data(), t.Slope.data(), t.IndSharedEdge.data(),
        t.VERTEX0.data(), t.H.data(),      t.Z.data(),     t.U.data(),     t.C.data(),     t.E.data(),
        t.I.data(),       t.K.data()};

    RunCapture cap;
    cap.Start();
    const int exitCode = road(T);
    cap.Finish();

    // The guards are checked first, so a write past a table is reported even when the run also
    // failed in other ways.
    t.CheckGuards();
    const int J = T.J, J_ORIG = T.J_ORIG, W = T.W, WW = T.WW;
    if (exitCode != 0)
        Fail("exit code %d", exitCode);

    // Console: the line feed after the count, then only Mosaic "error" lines.
    if (cap.out.empty() || cap.out[0] != '\n')
        Fail("stdout does not start with the console line: \"%s\"", cap.out.c_str());
    // After the leading line feed, "error\n" lines are stripped from the front and counted;
    // anything else left over is a failure.
    std::string rest = cap.out.substr(1);
    int errorLines = 0;
    while (rest.rfind("error\n", 0) == 0) {
        rest.erase(0, 6);
        ++errorLines;
    }
    if (!rest.empty())
        Fail("stdout holds more than the console line and error lines: \"%s\"", cap.out.c_str());
    CheckStderrLines(cap.err, "the road");

    // J_ORIG has only an upper bound here.
    if (!InTable(J) || J_ORIG > kLastEntry || !InTable(W) || !InTable(WW))
        Fail("J %d, J_ORIG %d, W %d or WW %d outside the tables", J, J_ORIG, W, WW);
    if (J > J_ORIG && J >= 1)
        Fail("J %d above J_ORIG %d: the validation and the cleaning only drop points", J, J_ORIG);
    // Every entry of the whole table is checked, not only those up to J, since the tables start
    // zeroed.
    for (int k = 0; k < kTableSize; ++k)
        if (!IndexOrNone(t.I[k]) || !IndexOrNone(t.K[k]) || !IndexOrNone(t.IndSharedEdge[k]))
            Fail("entry %d: I %d, K %d, IndSharedEdge %d, not a table index or -1", k, t.I[k], t.K[k],
                 t.IndSharedEdge[k]);

    int toothMessages = 0;
    for (const kit::Call& call : kit::Calls())
        toothMessages += call.op == "outtextxy" && call.text == kToothMessage;

    // Keys: the tooth messages take one each, then the key loop reads up to
    // and including the first key that is not a mode letter.
    const int fromScript = static_cast<int>(keys.size()) - kit::KeysLeft();
    const int pastScript = kit::ReadsPastScript();
    // A record that ran full may have missed a message: the keys are then not checked.
    const bool recordComplete = kit::CallsNotRecorded() == 0;
    // Each circuit entry from 0 to W must carry tag 'b' or 'r'.
    if (J >= 1)
        for (int k = 0; k <= W; ++k)
            if (t.E[k] != 'b' && t.E[k] != 'r')
                Fail("E[%d] = %d: the tags are not settled", k, t.E[k]);
    if (J >= 1 && recordComplete) {
        // Each tooth message consumes one key, then the mode letters. For example, keys "bx" with
        // one tooth message stop at index 1: 2 read from the script, 0 past it. Keys "b" with none
        // run out at index 1, giving 1 from the script and 1 past it.
        size_t at = static_cast<size_t>(toothMessages);
        while (at < keys.size() && IsModeKey(keys[at]))
            ++at;
        const int wantFromScript = at < keys.size() ? static_cast<int>(at) + 1 : static_cast<int>(keys.size());
        const int wantPast = at < keys.size() ? 0 : static_cast<int>(at - keys.size()) + 1;
        if (fromScript != wantFromScript || pastScript != wantPast)
            Fail("%d keys read from the script and %d past it, expected %d and %d (%d tooth messages)", fromScript,
                 pastScript, wantFromScript, wantPast, toothMessages);
        // Error lines are allowed only if the key loop reaches an 'm' or 'M' before a non-mode
        // key.
        if (errorLines > 0 && !ReachesMosaic(keys, static_cast<size_t>(toothMessages)))
            Fail("%d error lines without a Mosaic picture", errorLines);
        // The geometry the validation, the normalisation and the circuit keep.
        std::vector<PlainPoint> input(plain.points.begin(), plain.points.end());
        std::vector<int> accepted;
        const char* why = "";
        // Edges are matched against the calls only when the plain reading found a polygon, J at
        // least 1.
        if (plain.J >= 1 && !AcceptedEdges(input, kit::Calls(), accepted, why))
            Fail("%s", why);
        CheckAcceptedEdges(input, accepted);
        // fixedEdit is set only for anticlockwise runs whose circuit reaches entry 68.
        CheckClosedPolygonGeometry({rotation, xgrid, ygrid, t.VERTEX.data(), t.VERTEX0.data(), t.U.data(), t.E.data(),
                                    J, W, rotation == Rotation::kAnticlockwise && W >= 68});
    } else if (J < 1) {
        // A road that read no polygon may consume no keys and show no tooth message.
        if (fromScript != 0 || pastScript != 0 || toothMessages != 0)
            Fail("the empty-input road read %d keys (%d tooth messages)", fromScript + pastScript, toothMessages);
        if (errorLines > 0)
            Fail("error lines on the empty-input road");
    }
}

}  // namespace fuzz
