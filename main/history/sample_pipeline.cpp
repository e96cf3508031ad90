#include "main/history/sample_pipeline.h"

#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"
#include "main/history/parallel_work.h"
#include "main/history/time_repair.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>

namespace {

constexpr std::size_t ChunkBytes = 1 << 20;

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
        kept.Offsets.clear();
        kept.Times.clear();
        for (std::size_t r = 0; r < records; ++r) {
            const std::size_t offset = r * recordSize_;
            TDateTime t = hst::GetF64(chunk + offset);
            if (!IsDateTime(t))
                continue;
            if (span_.Count == 0)
                span_.First = t;
            else if (t < span_.Last)  // only a step back can need the year repaired
                t = RepairYear(span_.Last, t);
            kept.Offsets.push_back(offset);
            kept.Times.push_back(t);
            span_.Last = t;
            ++span_.Count;
        }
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
          perChunk_(std::max<std::size_t>(1, ChunkBytes / records.RecordSize)) {}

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

// Chunks on their way from the reader to the workers: a few buffers used in turn. The reader
// fills buffer i % size for the i-th chunk (its bytes and the records kept of it) once every
// worker has let go of its chunk before, and publishes it; each worker waits for it, decodes it
// and lets go.
class ChunkRing {
public:
    ChunkRing(std::size_t workers, std::size_t chunkSize) : workers_(static_cast<int>(workers)) {
        for (Slot& slot : slots_)
            slot.Bytes.resize(chunkSize);
    }

    // Reader: the buffer for chunk `seq`, once free.
    std::pair<unsigned char*, KeptRecords*> Free(std::uint64_t seq) {
        Slot& slot = slots_[seq % Size];
        for (int busy = slot.Busy.load(std::memory_order_acquire); busy != 0;
             busy = slot.Busy.load(std::memory_order_acquire))
            slot.Busy.wait(busy, std::memory_order_acquire);
        return {slot.Bytes.data(), &slot.Kept};
    }

    // Reader: chunk `seq` is filled (false: there are no more chunks).
    void Publish(std::uint64_t seq, bool more) {
        Slot& slot = slots_[seq % Size];
        slot.More = more;
        slot.Busy.store(workers_, std::memory_order_relaxed);
        slot.Published.store(seq + 1, std::memory_order_release);
        slot.Published.notify_all();
    }

    // Worker: waits for chunk `seq`; its bytes and kept records, or nothing past the last chunk.
    std::optional<std::pair<const unsigned char*, const KeptRecords*>> Take(std::uint64_t seq) {
        Slot& slot = slots_[seq % Size];
        for (std::uint64_t at = slot.Published.load(std::memory_order_acquire); at != seq + 1;
             at = slot.Published.load(std::memory_order_acquire))
            slot.Published.wait(at, std::memory_order_acquire);
        if (!slot.More)
            return std::nullopt;
        return std::pair{slot.Bytes.data(), &slot.Kept};
    }

    // Worker: done with chunk `seq`.
    void Release(std::uint64_t seq) {
        Slot& slot = slots_[seq % Size];
        if (slot.Busy.fetch_sub(1, std::memory_order_acq_rel) == 1)
            slot.Busy.notify_one();
    }

private:
    static constexpr std::size_t Size = 4;
    struct Slot {
        std::vector<unsigned char> Bytes;
        KeptRecords Kept;
        bool More = false;
        std::atomic<std::uint64_t> Published{0};  // seq + 1 of the chunk it holds
        std::atomic<int> Busy{0};                 // workers still decoding it
    };
    int workers_;
    std::array<Slot, Size> slots_;
};

// Every worker's share of each chunk decoded in turn on this thread.
StoredSpan DecodeOnThisThread(const SampleRecords& records, std::size_t workers, const ChunkDecode& decode,
                              const ReadProgress& progress) {
    ChunkReader reader(records, progress);
    RecordKeeper keeper(records.RecordSize);
    std::vector<unsigned char> bytes(reader.ChunkSize());
    KeptRecords kept;
    while (const std::size_t got = reader.Next(bytes.data())) {
        keeper.Keep(bytes.data(), got, kept);
        for (std::size_t worker = 0; worker < workers; ++worker)
            decode(worker, bytes.data(), kept);
    }
    return keeper.Span();
}

}  // namespace

StoredSpan DecodeRecords(const SampleRecords& records, std::size_t workers, const ChunkDecode& decode,
                         const ReadProgress& progress) {
    if (workers <= 1)
        return DecodeOnThisThread(records, 1, decode, progress);
    ChunkReader reader(records, progress);
    ChunkRing ring(workers, reader.ChunkSize());
    // A worker that fails lets go of its chunks from then on, so the reader never waits for it.
    std::atomic<bool> broken{false};
    std::exception_ptr workerError;
    std::mutex errorLock;
    // Thread 0 reads and keeps; threads 1 .. workers decode, as workers 0 .. workers - 1.
    RecordKeeper keeper(records.RecordSize);
    const bool ran = RunWorkers(workers + 1, [&](std::size_t thread, const std::atomic<bool>&) {
        if (thread == 0) {
            std::uint64_t seq = 0;
            try {
                for (;; ++seq) {
                    const auto [bytes, kept] = ring.Free(seq);
                    const std::size_t got = broken ? 0 : reader.Next(bytes);
                    if (got > 0)
                        keeper.Keep(bytes, got, *kept);
                    ring.Publish(seq, got > 0);
                    if (got == 0)
                        return;
                }
            } catch (...) {
                ring.Publish(seq, false);  // the workers end with the chunks they have
                throw;
            }
        }
        const std::size_t worker = thread - 1;
        for (std::uint64_t seq = 0;; ++seq) {
            const auto chunk = ring.Take(seq);
            if (!chunk)
                break;
            if (!broken) {
                try {
                    decode(worker, chunk->first, *chunk->second);
                } catch (...) {
                    const std::lock_guard lock(errorLock);
                    if (!workerError)
                        workerError = std::current_exception();
                    broken = true;
                }
            }
            ring.Release(seq);
        }
    });
    if (!ran)  // no threads to be had: all on this thread
        return DecodeOnThisThread(records, workers, decode, progress);
    if (workerError)
        std::rethrow_exception(workerError);
    return keeper.Span();
}
