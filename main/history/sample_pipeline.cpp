#include "main/history/sample_pipeline.h"

#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"
#include "main/history/parallel_work.h"
#include "main/history/time_repair.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// Records go this many bytes at a time through one of as many buffers as there are staging areas,
// used in turn; each chunk is read and staged in parts, by whichever threads take them. Small
// enough that the buffers and staged columns stay in the caches while they are worked on (larger
// ones measured slower).
constexpr std::size_t ChunkBytes = 1 << 19;
constexpr std::size_t RingChunks = StagingAreas;
constexpr std::size_t PartsPerChunk = 4;
// How often a waiting thread looks for work before it sleeps (a pause is some 20 ns).
constexpr int SpinRounds = 1000;
constexpr std::size_t CacheLine = 64;

// Time stamps this far inside the range of dates are date-times without decoding them.
constexpr double SurelyValidFrom = -693000.0, SurelyValidTo = 2958000.0;

bool IsDateTime(TDateTime t) {
    return (t > SurelyValidFrom && t < SurelyValidTo) || DelphiTime::IsValid(t);
}

// Picks the records to keep out of consecutive chunks, repairing years across them.
class RecordKeeper {
public:
    // Keeps among the first `records` records of a chunk, whose time stamps are `stamps`.
    void Keep(const TDateTime* stamps, std::size_t records, KeptRecords& kept) {
        // Written through plain pointers into arrays sized once: the loop keeps its state in
        // registers rather than in the vectors.
        kept.Indexes.resize(records);
        kept.Times.resize(records);
        std::size_t* indexes = kept.Indexes.data();
        TDateTime* times = kept.Times.data();
        std::size_t n = 0;
        StoredSpan span = span_;
        TDateTime lastRead = lastRead_;
        for (std::size_t r = 0; r < records; ++r) {
            const TDateTime read = stamps[r];
            if (!IsDateTime(read))
                continue;
            // Only a step back can need the year repaired: a repaired stamp only moves on, so the
            // stored stamp before is never earlier than the one read.
            TDateTime t = read;
            if (span.Count == 0)
                span.First = t;
            else if (t < span.Last)
                t = RepairYear({lastRead, span.Last}, t);
            indexes[n] = r;
            times[n] = t;
            ++n;
            span.Last = t;
            lastRead = read;
            ++span.Count;
        }
        span_ = span;
        lastRead_ = lastRead;
        kept.Indexes.resize(n);
        kept.Times.resize(n);
        kept.All = n == records;
    }

    const StoredSpan& Span() const { return span_; }

private:
    StoredSpan span_;
    TDateTime lastRead_ = 0;  // the last kept stamp as the file holds it
};

// The time stamps of `count` records from `bytes`.
void TakeStamps(const unsigned char* bytes, std::size_t count, std::size_t recordSize, TDateTime* stamps) {
    for (std::size_t r = 0; r < count; ++r)
        stamps[r] = hst::GetF64(bytes + r * recordSize);
}

// Tells the progress of the reading whenever its percentage grows.
class ProgressTeller {
public:
    ProgressTeller(std::uint64_t total, const ReadProgress& progress) : total_(total), progress_(progress) {}

    void Tell(std::uint64_t read) {
        if (!progress_ || total_ == 0)
            return;
        const int percent = static_cast<int>(read * 100 / total_);
        if (percent > percent_) {
            percent_ = percent;
            progress_(percent_);
        }
    }

private:
    std::uint64_t total_;
    const ReadProgress& progress_;
    int percent_ = 0;
};

// Waits until `ready(value)` holds for the value of `a`: first briefly watching it, since the
// other side is usually only microseconds away and waking a sleeping thread costs far more on a
// virtual machine, then asleep.
template <class T, class Ready>
void AwaitReady(const std::atomic<T>& a, Ready ready) {
    for (int round = 0; round < SpinRounds; ++round) {
        if (ready(a.load(std::memory_order_acquire)))
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    for (T value = a.load(std::memory_order_acquire); !ready(value); value = a.load(std::memory_order_acquire))
        a.wait(value, std::memory_order_acquire);
}

// The chunks of a recording on their way to it, on several threads. Chunk i goes through buffer
// i % RingChunks once every share has appended the chunk the buffer held before. Any thread
// reads a part of such a chunk and stages it at once, while its bytes are at hand; keeps the
// records of the next chunk whose parts are all staged (chunk after chunk, since each repairs
// years against the one before); and appends a kept chunk to a share whose chunks before it are
// appended. Whichever thread is free takes the work, so one that the system holds up delays only
// what it has taken.
class ChunkFlow {
public:
    ChunkFlow(const SampleRecords& records, const ChunkDecoding& decoding)
        : records_(records), decoding_(decoding), perChunk_(RecordsPerChunk(records.RecordSize)),
          shares_(decoding.Shares) {
        end_ = (records.Count + perChunk_ - 1) / perChunk_;
        for (Buffer& buffer : buffers_) {
            // Left unset: every chunk is read into them.
            buffer.Bytes.reset(new unsigned char[perChunk_ * records.RecordSize]);
            buffer.Stamps.reset(new TDateTime[perChunk_]);
        }
    }

    // Reads and stages a part of a chunk whose buffer is free; false when there is none.
    bool ReadOne() {
        std::uint64_t part = nextPart_.load(std::memory_order_acquire);
        do {
            const std::uint64_t seq = part / PartsPerChunk;
            if (seq >= end_.load(std::memory_order_acquire) || !IsFree(seq))
                return false;
        } while (!nextPart_.compare_exchange_weak(part, part + 1, std::memory_order_acq_rel));
        const std::uint64_t seq = part / PartsPerChunk;
        const std::size_t p = part % PartsPerChunk;
        const std::size_t records = RecordsIn(seq), size = records_.RecordSize;
        const std::size_t first = records * p / PartsPerChunk, last = records * (p + 1) / PartsPerChunk;
        Buffer& buffer = buffers_[seq % RingChunks];
        unsigned char* bytes = buffer.Bytes.get() + first * size;
        const std::size_t got =
            records_.File.ReadAt(records_.Start + (seq * perChunk_ + first) * size, bytes, (last - first) * size) / size;
        TakeStamps(bytes, got, size, buffer.Stamps.get() + first);
        if (got > 0)
            decoding_.Stage(seq % RingChunks, bytes, first, first + got);
        buffer.Got[p] = got;
        read_.fetch_add(got, std::memory_order_relaxed);
        buffer.Staged.fetch_add(1, std::memory_order_acq_rel);
        Changed();
        return true;
    }

    // Keeps the records of the next chunk once it is staged; false when it is not, or another
    // thread keeps it.
    bool KeepOne() {
        if (!CanKeep(kept_.load(std::memory_order_acquire)) || keeping_.exchange(true))
            return false;
        const std::uint64_t seq = kept_.load(std::memory_order_acquire);
        const bool ready = CanKeep(seq);
        if (ready) {
            Buffer& buffer = buffers_[seq % RingChunks];
            // The records read before the first that could not be: none come after those.
            const std::size_t records = RecordsIn(seq);
            std::size_t valid = records;
            for (std::size_t p = 0; p < PartsPerChunk; ++p) {
                const std::size_t first = records * p / PartsPerChunk, last = records * (p + 1) / PartsPerChunk;
                if (buffer.Got[p] < last - first) {
                    valid = first + buffer.Got[p];
                    break;
                }
            }
            try {
                keeper_.Keep(buffer.Stamps.get(), valid, buffer.Kept);
            } catch (...) {
                keeping_.store(false, std::memory_order_release);
                throw;
            }
            if (valid < records)
                end_.store(seq + 1, std::memory_order_release);
            kept_.store(seq + 1, std::memory_order_release);
        }
        keeping_.store(false, std::memory_order_release);
        if (ready)
            Changed();
        return ready;
    }

    // Appends the next chunk of one share, trying the shares from `first` on; false when no share
    // was free with a kept chunk to append.
    bool AppendOne(std::size_t first) {
        const std::uint64_t kept = kept_.load(std::memory_order_acquire);
        for (std::size_t i = 0; i < shares_.size(); ++i) {
            const std::size_t s = (first + i) % shares_.size();
            Share& share = shares_[s];
            if (share.Next.load(std::memory_order_acquire) >= kept || share.Claimed.exchange(true))
                continue;
            const std::uint64_t seq = share.Next.load(std::memory_order_acquire);
            if (seq >= kept) {  // another thread appended it meanwhile
                share.Claimed.store(false, std::memory_order_release);
                continue;
            }
            const std::size_t area = seq % RingChunks;
            try {
                decoding_.Append(s, area, buffers_[area].Kept);
            } catch (...) {
                share.Claimed.store(false, std::memory_order_release);
                throw;
            }
            share.Next.store(seq + 1, std::memory_order_release);
            share.Claimed.store(false, std::memory_order_release);
            Changed();
            return true;
        }
        return false;
    }

    // Whether every share has appended every chunk there is.
    bool Finished() const {
        const std::uint64_t end = end_.load(std::memory_order_acquire);
        if (kept_.load(std::memory_order_acquire) < end)
            return false;
        for (const Share& share : shares_)
            if (share.Next.load(std::memory_order_acquire) < end)
                return false;
        return true;
    }

    // Records read so far.
    std::uint64_t Read() const { return read_.load(std::memory_order_relaxed); }

    // Samples kept, once every chunk is.
    const StoredSpan& Span() const { return keeper_.Span(); }

    // Marks what has happened so far; WaitAfter(mark) returns once anything happened since.
    std::uint32_t Mark() const { return changes_.load(std::memory_order_acquire); }
    void WaitAfter(std::uint32_t mark) const {
        AwaitReady(changes_, [mark](std::uint32_t now) { return now != mark; });
    }

    // Wakes every waiting thread.
    void Changed() {
        changes_.fetch_add(1, std::memory_order_acq_rel);
        changes_.notify_all();
    }

    // Stops the work: a thread failed.
    void Fail() {
        failed_.store(true, std::memory_order_release);
        Changed();
    }
    bool Failed() const { return failed_.load(std::memory_order_acquire); }

private:
    std::size_t RecordsIn(std::uint64_t seq) const {
        return static_cast<std::size_t>(std::min<std::uint64_t>(perChunk_, records_.Count - seq * perChunk_));
    }

    // Whether the buffer of chunk `seq` is done with the chunk it held before.
    bool IsFree(std::uint64_t seq) const {
        for (const Share& share : shares_)
            if (share.Next.load(std::memory_order_acquire) + RingChunks <= seq)
                return false;
        return true;
    }

    // Whether chunk `seq` is there to keep: all of its parts staged. A buffer's count of staged
    // parts runs on over the chunks it holds.
    bool CanKeep(std::uint64_t seq) const {
        return seq < end_.load(std::memory_order_acquire) &&
               buffers_[seq % RingChunks].Staged.load(std::memory_order_acquire) >=
                   (seq / RingChunks + 1) * PartsPerChunk;
    }

    // The counters the threads share each on lines of their own.
    struct Share {
        alignas(CacheLine) std::atomic<std::uint64_t> Next{0};  // the chunk it appends next
        std::atomic<bool> Claimed{false};                       // a thread is appending to it
    };
    struct Buffer {
        std::unique_ptr<unsigned char[]> Bytes;
        std::unique_ptr<TDateTime[]> Stamps;
        std::array<std::size_t, PartsPerChunk> Got{};  // records read of each part
        KeptRecords Kept;
        alignas(CacheLine) std::atomic<std::uint64_t> Staged{0};  // parts staged, over all its chunks
    };
    const SampleRecords& records_;
    const ChunkDecoding& decoding_;
    const std::size_t perChunk_;
    RecordKeeper keeper_;  // used by one thread at a time, the one that set keeping_
    std::vector<Share> shares_;
    std::array<Buffer, RingChunks> buffers_;
    alignas(CacheLine) std::atomic<std::uint64_t> nextPart_{0};  // chunk * PartsPerChunk + part
    alignas(CacheLine) std::atomic<std::uint64_t> end_{0};       // the chunks there are
    std::atomic<std::uint64_t> kept_{0};
    std::atomic<bool> keeping_{false};
    alignas(CacheLine) std::atomic<std::uint64_t> read_{0};
    alignas(CacheLine) std::atomic<std::uint32_t> changes_{0};
    std::atomic<bool> failed_{false};
};

// Each chunk read, staged, kept and appended to every share in turn on this thread.
StoredSpan DecodeOnThisThread(const SampleRecords& records, const ChunkDecoding& decoding,
                              const ReadProgress& progress) {
    const std::size_t perChunk = RecordsPerChunk(records.RecordSize), size = records.RecordSize;
    std::vector<unsigned char> bytes(perChunk * size);
    std::vector<TDateTime> stamps(perChunk);
    ProgressTeller teller(records.Count, progress);
    RecordKeeper keeper;
    KeptRecords kept;
    for (std::uint64_t next = 0; next < records.Count;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk, records.Count - next));
        const std::size_t got = records.File.ReadAt(records.Start + next * size, bytes.data(), wanted * size) / size;
        next += got;
        teller.Tell(next);
        if (got == 0)
            break;
        TakeStamps(bytes.data(), got, size, stamps.data());
        decoding.Stage(0, bytes.data(), 0, got);
        keeper.Keep(stamps.data(), got, kept);
        for (std::size_t share = 0; share < decoding.Shares; ++share)
            decoding.Append(share, 0, kept);
        if (got < wanted)
            break;
    }
    return keeper.Span();
}

}  // namespace

std::size_t RecordsPerChunk(std::size_t recordSize) {
    return std::max<std::size_t>(1, ChunkBytes / recordSize);
}

StoredSpan DecodeRecords(const SampleRecords& records, std::size_t threads, const ChunkDecoding& decoding,
                         const ReadProgress& progress) {
    if (threads <= 1)
        return DecodeOnThisThread(records, decoding, progress);
    ChunkFlow flow(records, decoding);
    ProgressTeller teller(records.Count, progress);
    // Each thread keeps first (the one step that goes chunk by chunk), then appends (which frees
    // buffers), then reads; thread 0 also tells the progress. Thread t tries share t first. A
    // failure wakes the threads waiting for work, so they see it and stop; the first one is thrown
    // again here.
    const bool ran = RunWorkers(threads, [&](std::size_t thread, const std::atomic<bool>&) {
        try {
            for (;;) {
                // Looked at after the mark: a failure from then on also ends the wait below.
                const std::uint32_t mark = flow.Mark();
                if (flow.Failed())
                    break;
                if (thread == 0)
                    teller.Tell(flow.Read());
                if (flow.Finished())
                    break;
                if (!flow.KeepOne() && !flow.AppendOne(thread % decoding.Shares) && !flow.ReadOne())
                    flow.WaitAfter(mark);
            }
            if (thread == 0)
                teller.Tell(flow.Read());
        } catch (...) {
            flow.Fail();
            throw;
        }
    });
    if (!ran)  // no threads to be had: all on this thread
        return DecodeOnThisThread(records, decoding, progress);
    return flow.Span();
}
