#pragma once
// What every fuzz target shares: a private set of folders for the program's files, a
// feedback service that shows nothing and answers no, and a way to lay the input down
// as a real file, so the target runs the same reader the program runs.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzing {

// The private root under which the program's folders stand for this process.
QString Root();

// The player capacity every input starts with ("PlayerMax"), and the most players a
// target over a whole pool file takes: a few players show every path of the player
// reading, and more only make each input slower (the player table is sized from the
// capacity, 1,000 rows when unset).
inline constexpr int kMostPlayers = 8;
// True when a pool file of that length holds more than kMostPlayers whole player records
// (3,000 bytes each after the 45,000 bytes of the three records).
inline bool TooManyPlayers(size_t fileSize) {
  return fileSize > 45000 && (fileSize - 45000) / 3000 > static_cast<size_t>(kMostPlayers);
}

// The reader a target is for, named as fuzz/README.md's table names it. A target declares
// each of its readers once (a target that picks one of several by the input's first byte,
// one per choice) and calls Reached() where it hands an input to that reader, once per
// input: an input that returns before it has not tested the reader. It is a claim, made
// only where it holds: a path that depends on more than the input (a read shared among
// threads) is fixed by the target, and a hand-over inside a program step is marked there
// (through the seam the step calls). The seeds' replay fails when a seed reaches none of
// the target's readers or a reader is reached by no seed; a fuzzing run ends by telling
// how many inputs reached them ("stat::reader_inputs").
class Reader {
 public:
  explicit Reader(const char* name);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  void Reached() const;
  const char* Name() const { return name_; }
  long Count() const { return count_; }

 private:
  const char* name_;
  mutable long count_ = 0;
};

// The readers the target declared, and the inputs that reached one of them so far.
const std::vector<const Reader*>& Readers();
long InputsPastReader();

// Resets the program-wide state for the next input: folders pointed at the private
// root, settings (with the small player capacity) and the silent feedback service back in
// place, run mode normal.
void FreshState();

// The program-wide state that FreshState sets, back to its defaults, without the folders.
void ClearState();

// One input's run: FreshState when it starts and ClearState when it ends, with the target's
// own reset (of the state it uses above the core) at both ends. An input so leaves nothing
// of its own behind: libFuzzer runs an input a second time, and then searches the whole
// heap for leaks, whenever an input ends holding more blocks than it started with, as one
// that left a larger pool in the program's state than the input before it did.
class Input {
 public:
  using Reset = void (*)();
  explicit Input(Reset reset = nullptr) : reset_(reset) {
    FreshState();
    if (reset_) reset_();
  }
  ~Input() {
    if (reset_) reset_();
    ClearState();
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

 private:
  Reset reset_;
};

// The boxes shown since FreshState: a reader that showed one has not taken its input as
// sound, so the target writes nothing back.
int Complaints();
// The text of the last of them ("" when none was shown).
QString LastComplaint();

// Writes the bytes to path (creating its folder); aborts when that fails, since the
// target could not test anything then.
void PutFile(const QString& path, const QByteArray& bytes);
QByteArray FileBytes(const QString& path);

QByteArray Bytes(const uint8_t* data, size_t size);

// Stops the run with a message: what was read did not survive its write and read back.
[[noreturn]] void Mismatch(const char* what);

// Checks a condition the round trip must keep.
inline void Expect(bool condition, const char* what) {
  if (!condition) Mismatch(what);
}

}  // namespace fuzzing
