#pragma once

#include <filesystem>
#include <string>

namespace eng {

// An exclusive claim on a data folder for the life of the object, so that two games never
// save over each other's progress. The claim is an advisory lock on "skyshift.lock" in the
// folder, released by the system when the process ends, however it ends.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& folder); // never throws
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return held_; }
    // Why the claim failed: "in use by another game" or the system's reason. Empty when held.
    const std::string& problem() const { return problem_; }
    bool heldByAnother() const { return heldByAnother_; }
    std::filesystem::path file() const;

private:
    std::filesystem::path folder_;
    int fd_ = -1;
    bool held_ = false;
    bool heldByAnother_ = false;
    std::string problem_;
};

} // namespace eng
