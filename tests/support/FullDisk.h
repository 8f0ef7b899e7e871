// A disk that fills up under the catalogue engine: from fill() on, every write the engine makes
// fails as a write to a full disk fails (ENOSPC), through the engine's own seam for the system
// calls of its files, so that the engine reports the failure exactly as it does on a full disk.
// No root, no small file system: the rest of the program writes as ever.
#pragma once

class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    void fill();
    void clear();
};
