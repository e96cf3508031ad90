#include "main/history/sample_pipeline.h"

#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"
#include "main/history/parallel_work.h"
#include "main/history/time_repair.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Records are read this many bytes at a time, into one of as many buffers as there are staging
// areas, used in turn.
constexpr std::size_t ChunkBytes = 1 << 20;
constexpr std::size_t RingChunks = StagingAreas;
// Each chunk is staged in this many parts, by whichever threads take them.
constexpr std::size_t PartsPerChunk = 8;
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
    explicit RecordKeeper(std::size_t recordSize) : recordSize_(recordSize) {}

    void Keep(const unsigned char* chunk, std::size_t records, KeptRecords& kept) {
        // Written through plain pointers into arrays sized once: the loop keeps its state in
        // registers rather than in the vectors.
        kept.Offsets.resize(records);
        kept.Times.resize(records);
        std::size_t* offsets = kept.Offsets.data();
        TDateTime* times = kept.Times.data();
        std::size_t n = 0;
        StoredSpan span = span_;
        for (std::size_t r = 0; r < records; ++r) {
            const std::size_t offset = r * recordSize_;
            TDateTime t = hst::GetF64(chunk + offset);
            if (!IsDateTime(t))
                continue;
            if (span.Count == 0)
                span.First = t;
            else if (t < span.Last)  // only a step back can need the year repaired
                t = RepairYear(span.Last, t);
            offsets[n] = offset;
            times[n] = t;
            ++n;
            span.Last = t;
            ++span.Count;
        }
        span_ = span;
        kept.Offsets.resize(n);
        kept.Times.resize(n);
    }

    const StoredSpan& Span() const { return span_; }

private:
    std::size_t recordSize_;
    StoredSpan span_;
};

// Reads the records chunk after chunk, telling the progress as it goes.
class ChunkReader {
public:
    ChunkReader(const SampleRecords& records, const ReadProgress& progress)
        : records_(records), progress_(progress),
          perChunk_(RecordsPerChunk(records.RecordSize)) {}

    std::size_t ChunkSize() const { return perChunk_ * records_.RecordSize; }

    // Reads the next chunk into `bytes` (ChunkSize() of them); how many records it got, 0 once
    // all are read or the file got shorter while it was read.
    std::size_t Next(unsigned char* bytes) {
        if (done_ || next_ >= records_.Count)
            return 0;
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk_, records_.Count - next_));
        const std::size_t got =
            records_.File.ReadAt(records_.Start + next_ * records_.RecordSize, bytes, wanted * records_.RecordSize) /
            records_.RecordSize;
        done_ = got < wanted;
        next_ += got;
        if (progress_ && static_cast<int>(next_ * 100 / records_.Count) > percent_) {
            percent_ = static_cast<int>(next_ * 100 / records_.Count);
            progress_(percent_);
        }
        return got;
    }

private:
    const SampleRecords& records_;
    const ReadProgress& progress_;
    std::size_t perChunk_;
    std::uint64_t next_ = 0;
    bool done_ = false;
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

// Chunks on their way from the reader to the recording. The reader reads the i-th chunk into
// buffer i % RingChunks once every share has appended the chunk it held before. Any thread then
// keeps the records of the chunks read, one chunk after another; stages any part of a kept
// chunk; and appends a staged chunk to a share whose chunks before it are appended. Whichever
// thread is free takes the work: a thread the system holds up delays only what it has taken, the
// reader does nothing but read while it can, and decodes rather than waits when the buffers are full.
class ChunkFlow {
public:
    ChunkFlow(const ChunkDecoding& decoding, std::size_t chunkSize, std::size_t recordSize)
        : decoding_(decoding), keeper_(recordSize), shares_(decoding.Shares) {
        for (Buffer& buffer : buffers_)
            buffer.Bytes.reset(new unsigned char[chunkSize]);  // left unset: every chunk is read into it
    }

    // Reader: the buffer for chunk `seq`, or null while it is still in use.
    unsigned char* FreeBuffer(std::uint64_t seq) {
        for (const Share& share : shares_)
            if (share.Next.load(std::memory_order_acquire) + RingChunks <= seq)
                return nullptr;
        return buffers_[seq % RingChunks].Bytes.get();
    }

    // Reader: chunk `seq`, the one after those read, holds `records` records.
    void Read(std::uint64_t seq, std::size_t records) {
        buffers_[seq % RingChunks].Records = records;
        read_.store(seq + 1, std::memory_order_release);
        Changed();
    }

    // Reader: no chunk comes after those read.
    void End() {
        ended_.store(true, std::memory_order_release);
        Changed();
    }

    // Keeps the records of the next chunk read; false when it is not read yet or another thread
    // keeps it.
    bool KeepOne() {
        if (kept_.load(std::memory_order_acquire) >= read_.load(std::memory_order_acquire) || keeping_.exchange(true))
            return false;
        const std::uint64_t seq = kept_.load(std::memory_order_acquire);
        const bool ready = seq < read_.load(std::memory_order_acquire);
        if (ready) {
            Buffer& buffer = buffers_[seq % RingChunks];
            try {
                keeper_.Keep(buffer.Bytes.get(), buffer.Records, buffer.Kept);
            } catch (...) {
                keeping_.store(false, std::memory_order_release);
                throw;
            }
            buffer.Staged.store(0, std::memory_order_relaxed);
            kept_.store(seq + 1, std::memory_order_release);
        }
        keeping_.store(false, std::memory_order_release);
        if (ready)
            Changed();
        return ready;
    }

    // Samples kept, once every chunk is.
    const StoredSpan& Span() const { return keeper_.Span(); }

    // Stages one part of a kept chunk; false when every part is taken.
    bool StageOne() {
        std::uint64_t part = nextPart_.load(std::memory_order_acquire);
        do {
            if (part / PartsPerChunk >= kept_.load(std::memory_order_acquire))
                return false;
        } while (!nextPart_.compare_exchange_weak(part, part + 1, std::memory_order_acq_rel));
        const std::uint64_t seq = part / PartsPerChunk;
        const std::size_t area = seq % RingChunks;
        Buffer& buffer = buffers_[area];
        const std::size_t n = buffer.Kept.Offsets.size(), p = part % PartsPerChunk;
        decoding_.Stage(area, buffer.Bytes.get(), buffer.Kept, n * p / PartsPerChunk, n * (p + 1) / PartsPerChunk);
        buffer.Staged.fetch_add(1, std::memory_order_acq_rel);
        Changed();
        return true;
    }

    // Appends the next chunk of one share, trying the shares from `first` on; false when no share
    // was free with a staged chunk to append.
    bool AppendOne(std::size_t first) {
        const std::uint64_t kept = kept_.load(std::memory_order_acquire);
        for (std::size_t i = 0; i < shares_.size(); ++i) {
            const std::size_t s = (first + i) % shares_.size();
            Share& share = shares_[s];
            if (!IsStaged(share.Next.load(std::memory_order_acquire), kept) || share.Claimed.exchange(true))
                continue;
            const std::uint64_t seq = share.Next.load(std::memory_order_acquire);
            if (!IsStaged(seq, kept)) {  // another thread appended it meanwhile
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

    // The share furthest behind, which holds up the reader first.
    std::size_t Slowest() const {
        std::size_t slowest = 0;
        for (std::size_t s = 1; s < shares_.size(); ++s)
            if (shares_[s].Next.load(std::memory_order_relaxed) < shares_[slowest].Next.load(std::memory_order_relaxed))
                slowest = s;
        return slowest;
    }

    // Whether every share has appended every chunk, after the last was read.
    bool Finished() const {
        if (!ended_.load(std::memory_order_acquire))
            return false;
        const std::uint64_t read = read_.load(std::memory_order_acquire);
        for (const Share& share : shares_)
            if (share.Next.load(std::memory_order_acquire) < read)
                return false;
        return true;
    }

    // Marks what has happened so far; WaitAfter(mark) returns once anything happened since.
    std::uint32_t Mark() const { return changes_.load(std::memory_order_acquire); }
    void WaitAfter(std::uint32_t mark) const {
        AwaitReady(changes_, [mark](std::uint32_t now) { return now != mark; });
    }

private:
    bool IsStaged(std::uint64_t seq, std::uint64_t kept) const {
        return seq < kept && buffers_[seq % RingChunks].Staged.load(std::memory_order_acquire) == PartsPerChunk;
    }

    void Changed() {
        changes_.fetch_add(1, std::memory_order_acq_rel);
        changes_.notify_all();
    }

    // The counters the threads share each on lines of their own, apart from what the reader writes.
    struct Share {
        alignas(CacheLine) std::atomic<std::uint64_t> Next{0};  // the chunk it appends next
        std::atomic<bool> Claimed{false};                       // a thread is appending to it
    };
    struct Buffer {
        std::unique_ptr<unsigned char[]> Bytes;
        std::size_t Records = 0;
        KeptRecords Kept;
        alignas(CacheLine) std::atomic<std::size_t> Staged{0};  // parts of its chunk staged
    };
    const ChunkDecoding& decoding_;
    RecordKeeper keeper_;  // used by one thread at a time, the one that set keeping_
    std::vector<Share> shares_;
    std::array<Buffer, RingChunks> buffers_;
    alignas(CacheLine) std::atomic<std::uint64_t> read_{0};
    std::atomic<bool> ended_{false};
    alignas(CacheLine) std::atomic<std::uint64_t> kept_{0};
    std::atomic<bool> keeping_{false};
    alignas(CacheLine) std::atomic<std::uint64_t> nextPart_{0};  // chunk * PartsPerChunk + part
    alignas(CacheLine) std::atomic<std::uint32_t> changes_{0};
};

// Each chunk staged and appended to every share in turn on this thread.
StoredSpan DecodeOnThisThread(const SampleRecords& records, const ChunkDecoding& decoding,
                              const ReadProgress& progress) {
    ChunkReader reader(records, progress);
    RecordKeeper keeper(records.RecordSize);
    std::vector<unsigned char> bytes(reader.ChunkSize());
    KeptRecords kept;
    while (const std::size_t got = reader.Next(bytes.data())) {
        keeper.Keep(bytes.data(), got, kept);
        decoding.Stage(0, bytes.data(), kept, 0, kept.Offsets.size());
        for (std::size_t share = 0; share < decoding.Shares; ++share)
            decoding.Append(share, 0, kept);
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
    ChunkReader reader(records, progress);
    ChunkFlow flow(decoding, reader.ChunkSize(), records.RecordSize);
    // A failure anywhere stops the reading and the decoding; the first is thrown again here.
    std::atomic<bool> broken{false};
    std::exception_ptr error;
    std::mutex errorLock;
    // Thread 0 reads, and decodes while the buffers are full; the others decode, each trying a
    // share of its own first.
    const bool ran = RunWorkers(threads, [&](std::size_t thread, const std::atomic<bool>&) {
        try {
            if (thread == 0) {
                for (std::uint64_t seq = 0; !broken;) {
                    const std::uint32_t mark = flow.Mark();
                    if (unsigned char* bytes = flow.FreeBuffer(seq)) {
                        const std::size_t got = reader.Next(bytes);
                        if (got == 0)
                            break;
                        flow.Read(seq++, got);
                    } else if (!flow.KeepOne() && !flow.StageOne() && !flow.AppendOne(flow.Slowest())) {
                        flow.WaitAfter(mark);
                    }
                }
                flow.End();
            }
            const std::size_t own = thread == 0 ? 0 : (thread - 1) % decoding.Shares;
            while (!broken) {
                const std::uint32_t mark = flow.Mark();
                if (flow.Finished())
                    break;
                if (!flow.KeepOne() && !flow.AppendOne(own) && !flow.StageOne())
                    flow.WaitAfter(mark);
            }
        } catch (...) {
            {
                const std::lock_guard lock(errorLock);
                if (!error)
                    error = std::current_exception();
                broken = true;
            }
            flow.End();  // wakes every thread, which sees `broken`
        }
    });
    if (!ran)  // no threads to be had: all on this thread
        return DecodeOnThisThread(records, decoding, progress);
    if (error)
        std::rethrow_exception(error);
    return flow.Span();
}
