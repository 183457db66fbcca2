// A folder of its own under the system's temporary folder for the length of
// a test, with helpers to put literal bytes into files and read them back.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder = std::filesystem::temp_directory_path() /
             ("vorpel-test-" + std::to_string(stamp) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
  }
  ~TempFolder() {
    std::error_code ignored;
    // Read-only files must be writable again before they can go on Windows.
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Names may be 8-bit or UTF-16 strings.
  std::filesystem::path Path(const std::filesystem::path& name) const { return folder / name; }
  std::u16string Wide(const std::filesystem::path& name) const { return Path(name).u16string(); }
  const std::filesystem::path& Root() const { return folder; }

  void Write(const std::filesystem::path& name, const std::string& bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Writes a file below the folder (making the folders on its way) with the
  // permissions given; its path.
  std::filesystem::path Put(const std::filesystem::path& name, const std::string& bytes,
                            std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_write) const {
    std::filesystem::create_directories(Path(name).parent_path());
    Write(name, bytes);
    std::filesystem::permissions(Path(name), permissions);
    return Path(name);
  }
  std::string Read(const std::filesystem::path& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::filesystem::path& name) const { return std::filesystem::exists(Path(name)); }
  // Names in the folder, to see that no temporary file was left behind.
  size_t FileCount() const {
    size_t count = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
  }
  void MakeReadOnly(const std::filesystem::path& name) const {
    std::filesystem::permissions(Path(name),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }

 private:
  std::filesystem::path folder;
};
