// The version resources of the four libraries as an installer or a host
// reads them through the version API: one translation, the build's language
// in Unicode, the strings under that translation's block, and as file and
// product version the vendor version that the version calls report.
//
//   version_resource_tests --libraries=FOLDER   (the folder of the four DLLs)
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/VendorNotice.h"
#include "include/ProofingInterface.h"

namespace {

std::wstring libraryFolder;

struct Build {
  const wchar_t* file;
  WORD language;
  const wchar_t* description;
};

// Which library is which comes from its file name, as a host picks it.
const Build builds[] = {
    {L"vorpel-a.dll", LanguageLuleSweden, L"Lule Sami speller"},
    {L"vorpel-b.dll", LanguageNorthern, L"Northern Sami speller"},
    {L"vorsyl-a.dll", LanguageLuleSweden, L"Lule Sami hyphenator"},
    {L"vorsyl-b.dll", LanguageNorthern, L"Northern Sami hyphenator"},
};

void PrintTo(const Build& build, std::ostream* out) {
  for (const wchar_t* c = build.file; *c != 0; ++c) *out << static_cast<char>(*c);
}

constexpr WORD unicodeCodePage = 1200;

// VendorVersion holds a byte a part, highest first.
unsigned VersionPart(int part) { return (VendorVersion >> (24 - 8 * part)) & 0xFF; }

std::wstring VersionText() {
  std::wstring text;
  for (int part = 0; part < 4; ++part) text += (part > 0 ? L"." : L"") + std::to_wstring(VersionPart(part));
  return text;
}

// "143B04B0": the string block of a translation.
std::wstring StringBlock(WORD language, WORD codePage) {
  wchar_t key[9];
  std::swprintf(key, 9, L"%04X%04X", language, codePage);
  return key;
}

class VersionResourceTest : public testing::TestWithParam<Build> {
 protected:
  void SetUp() override {
    const std::wstring path = libraryFolder + L"\\" + GetParam().file;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_NE(size, 0u) << "no version resource, error " << GetLastError();
    resource_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, resource_.data())) << "error " << GetLastError();
  }

  // The value at a sub-block path, with its length (bytes, or characters for a string).
  bool Query(const std::wstring& subBlock, void*& value, UINT& length) {
    return VerQueryValueW(resource_.data(), subBlock.c_str(), &value, &length) != 0;
  }

  // A string of the build's own block; nothing when it is missing.
  std::optional<std::wstring> String(const wchar_t* name, WORD language) {
    void* value = nullptr;
    UINT length = 0;
    if (!Query(L"\\StringFileInfo\\" + StringBlock(language, unicodeCodePage) + L"\\" + name, value, length)) {
      return std::nullopt;
    }
    const auto* text = static_cast<const wchar_t*>(value);
    return std::wstring(text, wcsnlen(text, length));
  }

 private:
  std::vector<unsigned char> resource_;
};

TEST_P(VersionResourceTest, FixedInfoCarriesTheVendorVersion) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(Query(L"\\", value, length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  const DWORD high = VersionPart(0) << 16 | VersionPart(1);
  const DWORD low = VersionPart(2) << 16 | VersionPart(3);
  EXPECT_EQ(fixed.dwFileVersionMS, high);
  EXPECT_EQ(fixed.dwFileVersionLS, low);
  EXPECT_EQ(fixed.dwProductVersionMS, high);
  EXPECT_EQ(fixed.dwProductVersionLS, low);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_DLL));
  EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed.dwFileFlags & fixed.dwFileFlagsMask, 0u) << "a release is no debug, patched or pre-release build";
}

TEST_P(VersionResourceTest, TranslationIsTheBuildsLanguageAloneInUnicode) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(Query(L"\\VarFileInfo\\Translation", value, length));
  ASSERT_EQ(length, 2 * sizeof(WORD)) << "one translation";
  const auto* translation = static_cast<const WORD*>(value);
  EXPECT_EQ(translation[0], GetParam().language) << std::hex << translation[0];
  EXPECT_EQ(translation[1], unicodeCodePage);
}

TEST_P(VersionResourceTest, StringsSitUnderTheTranslationsBlock) {
  const Build& build = GetParam();
  EXPECT_EQ(String(L"FileDescription", build.language), std::wstring(build.description));
  EXPECT_EQ(String(L"OriginalFilename", build.language), std::wstring(build.file));
  EXPECT_EQ(String(L"ProductName", build.language), std::wstring(L"Vorpel Sami proofing"));
  EXPECT_EQ(String(L"FileVersion", build.language), VersionText());
  EXPECT_EQ(String(L"ProductVersion", build.language), VersionText());
  EXPECT_EQ(String(L"LegalCopyright", build.language), std::wstring(vendorNotice, vendorNotice + vendorNoticeLength));

  // No block of the other language, nor the English one that tools default to.
  const WORD other = build.language == LanguageNorthern ? LanguageLuleSweden : LanguageNorthern;
  EXPECT_EQ(String(L"FileDescription", other), std::nullopt);
  EXPECT_EQ(String(L"FileDescription", 0x0409), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Libraries, VersionResourceTest, testing::ValuesIn(builds),
                         [](const testing::TestParamInfo<Build>& info) {
                           std::string name;
                           for (const wchar_t* c = info.param.file; *c != L'.'; ++c) {
                             name += *c == L'-' ? '_' : static_cast<char>(*c);
                           }
                           return name;
                         });

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  constexpr const char option[] = "--libraries=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], option, sizeof(option) - 1) != 0) continue;
    const char* folder = argv[i] + sizeof(option) - 1;
    const int length = MultiByteToWideChar(CP_ACP, 0, folder, -1, nullptr, 0);
    libraryFolder.resize(length);
    MultiByteToWideChar(CP_ACP, 0, folder, -1, libraryFolder.data(), length);
    libraryFolder.resize(length - 1);
  }
  if (libraryFolder.empty()) {
    std::fprintf(stderr, "name the folder of the libraries with --libraries=FOLDER\n");
    return 2;
  }
  return RUN_ALL_TESTS();
}
