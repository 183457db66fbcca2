// A fresh folder below the system's temporary folder, removed with all it
// holds when the object goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "seltavo-test-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(m_path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

  // Writes the file (folders below the temporary one are made); returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& content,
                              std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                   std::filesystem::perms::owner_write) const {
    const std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    std::filesystem::permissions(file, permissions);
    return file;
  }

 private:
  std::filesystem::path m_path;
};
