/*
 * Turns a session into replay text: each input or store value becomes a command line, preceded by
 * tick lines for the time since the line before it. All of these lines pass through write, which
 * drops whatever comes before begin. A recorder made by toFile puts each line in its file at once,
 * while one made by inMemory gathers them in kept_ until keepRun puts a header in front and saves
 * the whole. markRunStart empties that buffer so that a kept file starts at the latest run.
 */
#include "engine/host/replay/Recorder.h"

#include <span>
#include <system_error>
#include <utility>

#include "engine/files/WritableFolder.h"
#include "engine/host/replay/Command.h"
#include "engine/log/Log.h"
#include "engine/scene/Director.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"

namespace engine::replay {

std::unique_ptr<Recorder> Recorder::toFile(const std::filesystem::path& file, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        error = "cannot write " + file.string();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Recorder> r(new Recorder);
    r->file_ = f;
    return r;
}

std::unique_ptr<Recorder> Recorder::inMemory() {
    std::unique_ptr<Recorder> r(new Recorder);
    r->inMemory_ = true;
    return r;
}

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
}

void Recorder::begin(long seed) {
    begun_ = true;
    seed_ = seed;
    start_ = Director::instance().ticksDone();
    written_ = 0;
    language_ = system::deviceLanguage();
    // In memory no header is written yet: keepRun builds it, once the mode's name and the record
    // reached are known.
    if (file_) {
        std::fputs(header(std::nullopt).c_str(), file_);
        std::fflush(file_);
    }
}

std::string Recorder::header(const std::optional<std::string>& mode) const {
    using Kind = Command::Kind;
    // A marked run brings its own seed, random state and store lines; without a mark the header
    // describes the session from begin. The seed line comes first in either case because
    // readReplay refuses a file that opens with another command.
    const bool fromRun = mode && runStart_;
    std::string lines = formatCommand(Command::counted(Kind::Seed, fromRun ? runStart_->seed : seed_)) + '\n';
    if (mode) lines += formatCommand(Command::named(Kind::Mode, *mode)) + '\n';
    if (mode && reached_) lines += formatCommand(*reached_) + '\n';
    lines += formatCommand(Command::named(Kind::Lang, language_)) + '\n';
    if (!fromRun) return lines;
    lines += formatCommand(Command::named(Kind::Start, *mode)) + '\n';
    lines += formatCommand(Command::counted(Kind::Random, static_cast<long>(runStart_->random))) + '\n';
    return lines + runStart_->storeLines;
}

void Recorder::markRunStart(std::string storeLines) {
    // A recording that goes to a file is one unbroken session, so a mark changes nothing there.
    if (!begun_ || !inMemory_) return;
    // The ticks up to now are the previous run's: the kept lines start on this tick.
    line_.clear();
    // Called for the count it returns: the tick lines themselves are dropped when write next
    // clears line_.
    written_ = addTickLines(line_, Director::instance().ticksDone());
    kept_.clear();
    // A session that had grown too long can be kept again from here, since the buffer starts
    // empty.
    overflowed_ = false;
    // The watcher hears of an input after the game has handled it, so the tap that opened this run
    // reaches write only after this mark and has to be left out there.
    skipInput_ = Director::instance().input().delivering();
    runStart_ = RunStart{system::nextSessionSeed().value_or(seed_), system::randomState(), std::move(storeLines)};
}

// Counts from begin, not from the director's zero. With start_ 100, written_ 40 and ticks 160,
// done is 60, so one line of 20 ticks is added and 60 returned. A gap above kMaxTicksPerCommand is
// split over several lines. The method leaves written_ alone: a caller that puts the lines in the
// recording must store the result, or the same ticks are written twice.
std::uint64_t Recorder::addTickLines(std::string& out, std::uint64_t ticks) const {
    if (ticks < start_) return written_;  // the director was reset: those ticks are gone
    const std::uint64_t done = ticks - start_;
    for (std::uint64_t left = done > written_ ? done - written_ : 0; left > 0;) {
        const long n = static_cast<long>(std::min<std::uint64_t>(left, kMaxTicksPerCommand));
        appendCommand(out, Command::counted(Command::Kind::Tick, n));
        out += '\n';
        left -= static_cast<std::uint64_t>(n);
    }
    // Never less than before, so a director count that went back does not make old ticks count
    // again.
    return std::max(done, written_);
}

void Recorder::append(const std::string& lines) {
    if (file_) {
        std::fputs(lines.c_str(), file_);
        // Flushed line by line, so that what was played is handed to the system even if the
        // process ends abruptly.
        std::fflush(file_);
        return;
    }
    if (!inMemory_ || overflowed_) return;
    // Tested before adding, so kept_ never grows past kMaxKeptBytes. A session with a hole in it
    // could not be replayed, so the whole buffer is given up, and shrink_to_fit asks for its
    // memory back, which clear alone would not do.
    if (kept_.size() + lines.size() > kMaxKeptBytes) {
        overflowed_ = true;
        kept_.clear();
        kept_.shrink_to_fit();
        log::error("the session is too long to keep: no more records' replays until the game restarts");
        return;
    }
    kept_ += lines;
}

void Recorder::write(const Command& command, bool input) {
    if (!begun_) return;
    line_.clear();
    written_ = addTickLines(line_, Director::instance().ticksDone());
    // The flag is used up by the first player's input only: a store value read while the run's
    // screen is built comes with input false and leaves it set. The ticks are still appended,
    // because written_ already counts them.
    if (input && std::exchange(skipInput_, false)) {
        append(line_);
        return;
    }
    appendCommand(line_, command);
    line_ += '\n';
    append(line_);
}

void Recorder::storedValue(const std::string& key, const char* type, const std::string& value) {
    write(Command::stored(key, type, value));
}

// Only remembered, not written as a line: header puts it among the set-up lines, and a later value
// replaces it.
void Recorder::reached(const std::string& key, const char* type, const std::string& value) {
    reached_ = Command::stored(key, type, value, Command::Kind::Record);
}

void Recorder::touch(TouchPhase phase, const TouchDispatcher::Point& point) {
    using Kind = Command::Kind;
    // Any phase other than Began and Moved is written as the finger going up.
    const Kind kind = phase == TouchPhase::Began ? Kind::Down : phase == TouchPhase::Moved ? Kind::Move : Kind::Up;
    write(Command::touch(kind, point.at, point.id), true);
}

void Recorder::key(const std::string& name, bool down) {
    write(Command::named(down ? Command::Kind::Key : Command::Kind::KeyUp, name), true);
}

void Recorder::background(bool entered) {
    write(Command::of(entered ? Command::Kind::Background : Command::Kind::Foreground), true);
}

void Recorder::pad(const std::string& button, bool down) {
    write(Command::named(down ? Command::Kind::Pad : Command::Kind::PadUp, button));
}

void Recorder::focusLost() {
    write(Command::of(Command::Kind::Unfocus));
}

std::optional<std::filesystem::path> Recorder::keepRun(const std::string& name, long ticksAfter) {
    if (!begun_ || !inMemory_ || overflowed_) return std::nullopt;
    std::string text = header(name) + kept_;
    // The closing ticks go into this copy only and the returned count is ignored, so recording
    // goes on undisturbed and a later keepRun adds them afresh.
    addTickLines(text, Director::instance().tickCount());
    if (ticksAfter > 0) text += formatCommand(Command::counted(Command::Kind::Tick, ticksAfter)) + '\n';
    const std::filesystem::path folder = files::writableFolder() / "replays";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log::error("cannot create %s: %s", folder.c_str(), ec.message().c_str());
        return std::nullopt;
    }
    const std::filesystem::path file = folder / (name + ".txt");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!files::writeFileAtomically(file, std::span(bytes, text.size()))) return std::nullopt;
    return file;
}

// A second call at the same tick adds nothing, since written_ has caught up. A session in memory
// needs no such ending: keepRun adds its own.
void Recorder::finish() {
    if (!begun_ || !file_) return;
    line_.clear();
    written_ = addTickLines(line_, Director::instance().ticksDone());
    append(line_);
}

}  // namespace engine::replay
