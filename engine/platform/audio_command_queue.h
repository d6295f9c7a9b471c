// The mixer's commands and the lock-free queue that carries them from the game thread to the audio thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

struct AudioCommand {
    enum class Kind : std::uint8_t { Play, StartLoop, SetLoop, StopLoop, PlayMusic, SoundOn, MusicOn };
    Kind kind = Kind::Play;
    int clip = -1;
    int loop = -1;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    float seconds = 0;
    bool on = true;
};

// One producer (the game thread) and one consumer (the audio thread); neither ever waits or allocates.
class AudioCommandQueue {
public:
    static constexpr std::size_t Capacity = 1024;

    // False (the command is dropped) when the audio thread has fallen a whole queue behind.
    bool Push(const AudioCommand& command) {
        const std::size_t tail = writeAt.load(std::memory_order_relaxed);
        const std::size_t next = (tail + 1) % Capacity;
        if (next == readAt.load(std::memory_order_acquire)) return false;
        items[tail] = command;
        writeAt.store(next, std::memory_order_release);
        return true;
    }

    bool Pop(AudioCommand& command) {
        const std::size_t head = readAt.load(std::memory_order_relaxed);
        if (head == writeAt.load(std::memory_order_acquire)) return false;
        command = items[head];
        readAt.store((head + 1) % Capacity, std::memory_order_release);
        return true;
    }

private:
    std::array<AudioCommand, Capacity> items{};
    std::atomic<std::size_t> writeAt{0};
    std::atomic<std::size_t> readAt{0};
};

}  // namespace engine
