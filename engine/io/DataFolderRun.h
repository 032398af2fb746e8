#pragma once
// What a run needs of its data folder beyond its files: a hold on the folder for the run's length,
// so that a second process cannot interleave its saves with this one's, and what the run could
// not save there, and where a player's own folder is (DataFolderRun.cpp).
#include <string>
#include <vector>

class DataFolderLock {
 public:
  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  // Lets go of the hold (a process that ends lets go of it too, however it ends).
  ~DataFolderLock();
  // Takes the hold through the lock file at the folder's top ("shorehold.lock", made empty when
  // missing): "" when it is taken, else why not. When another process holds the folder, Holder()
  // gives its id, and nothing in the folder is changed.
  std::string Take(const std::string& folder);
  // The id of the process that held the folder when Take was refused; 0 otherwise.
  long Holder() const { return holder_; }

 private:
  int fd_ = -1;
  long holder_ = 0;
  std::string key_;
};

struct DataFolderSaves {
  // The first save of a data folder that failed in this process, a file write or a change whose
  // record waits to be finished ("" when none failed). A change that waited and was finished later
  // is no failure any more; the saves refused while it waited stay.
  static std::string Failure();
  // Every such failure, in order.
  static std::vector<std::string> Failures();
};

// The player's own data folder for a game named `game` (a plain name, no separator): the per-user
// data folder of the platform, on Linux $XDG_DATA_HOME/<game> when XDG_DATA_HOME is an absolute
// path, else <home>/.local/share/<game> with <home> from HOME (absolute) or else the user's entry
// in the system's user list. "" with `why` set when neither names a home.
std::string UserDataFolder(const std::string& game, std::string& why);
