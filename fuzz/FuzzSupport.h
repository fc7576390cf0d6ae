// Helpers shared by the libFuzzer harnesses: guarded tables, a scratch working
// directory, capture of stdout and stderr, and the report of a broken invariant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The harness's own stderr, kept before libFuzzer closes the target's output.
// Every message of a harness goes there.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports the broken invariant and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Called from LLVMFuzzerInitialize: keeps the harness's stderr, makes the
// scratch directory, and adds to the command line what every harness needs
// unless it is given: -close_fd_mask=3 (the programs' output is captured
// here, libFuzzer's own goes to the terminal) and -artifact_prefix naming the
// directory the fuzzer was started in (each run works in the scratch directory).
void Initialize(int* argc, char*** argv, const char* harness);

// The scratch directory (absolute path, no trailing slash).
const std::string& ScratchDir();

// Writes `size` bytes as `name` into the scratch directory (size 0 with
// data == nullptr removes the file instead).
void WriteScratchFile(const char* name, const uint8_t* data, size_t size);

// What a run wrote to stdout and stderr. Start() sends both descriptors into
// files of the scratch directory and makes it the working directory; Finish()
// undoes both and fills `out` and `err`.
class RunCapture {
public:
    void Start();
    void Finish();
    std::string out, err;

private:
    int savedOut_ = -1, savedErr_ = -1;
};

// Checks that `err` is whole lines of printable ASCII text, none empty.
void CheckStderrLines(const std::string& err, const char* what);

// A table of N entries of T in a block of its own, with guard entries before
// and after filled with a pattern and, under AddressSanitizer, poisoned: any
// access past either end is reported where it happens, and a write that slips
// through shows in CheckGuards().
template <typename T, int N, int Guard = 16>
class GuardedTable {
public:
    GuardedTable();
    ~GuardedTable();
    GuardedTable(const GuardedTable&) = delete;
    GuardedTable& operator=(const GuardedTable&) = delete;

    T* data() { return reinterpret_cast<T*>(block_ + Guard * sizeof(T)); }
    T& operator[](int k) { return data()[k]; }
    // The N entries set to zero bytes, the guards to the pattern.
    void Clear();
    void CheckGuards(const char* name);

private:
    static constexpr size_t kBytes = (N + 2 * Guard) * sizeof(T);
    unsigned char* block_;
};

constexpr unsigned char kGuardPattern = 0xA5;

void PoisonRegion(void* p, size_t n);
void UnpoisonRegion(void* p, size_t n);

template <typename T, int N, int Guard>
GuardedTable<T, N, Guard>::GuardedTable() : block_(new unsigned char[kBytes])
{
    Clear();
}

template <typename T, int N, int Guard>
GuardedTable<T, N, Guard>::~GuardedTable()
{
    UnpoisonRegion(block_, kBytes);
    delete[] block_;
}

template <typename T, int N, int Guard>
void GuardedTable<T, N, Guard>::Clear()
{
    UnpoisonRegion(block_, kBytes);
    for (size_t b = 0; b < kBytes; ++b)
        block_[b] = kGuardPattern;
    for (size_t b = Guard * sizeof(T); b < (Guard + N) * sizeof(T); ++b)
        block_[b] = 0;
    PoisonRegion(block_, Guard * sizeof(T));
    PoisonRegion(block_ + (Guard + N) * sizeof(T), Guard * sizeof(T));
}

template <typename T, int N, int Guard>
void GuardedTable<T, N, Guard>::CheckGuards(const char* name)
{
    UnpoisonRegion(block_, kBytes);
    for (size_t b = 0; b < kBytes; ++b) {
        const bool guard = b < Guard * sizeof(T) || b >= (Guard + N) * sizeof(T);
        if (guard && block_[b] != kGuardPattern)
            Fail("%s: a guard byte at entry %ld was written", name,
                 static_cast<long>(b / sizeof(T)) - static_cast<long>(Guard));
    }
    PoisonRegion(block_, Guard * sizeof(T));
    PoisonRegion(block_ + (Guard + N) * sizeof(T), Guard * sizeof(T));
}

}  // namespace fuzz
