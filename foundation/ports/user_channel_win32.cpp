#include "foundation/ports/user_channel_win32.h"

#ifdef _WIN32

#include <windows.h>  // before the other Windows headers, which need its types

#include <sddl.h>

#include <vector>

namespace halvoren::foundation::win32 {
namespace {

// The TOKEN_USER of a process's token, or empty.
std::vector<unsigned char> TokenUserOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  const bool ok = size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
  ::CloseHandle(token);
  if (!ok) buffer.clear();
  return buffer;
}

PSID SidOf(std::vector<unsigned char>& tokenUser) {
  return tokenUser.empty() ? nullptr : reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid;
}

}  // namespace

std::wstring CurrentUserSid() {
  std::vector<unsigned char> user = TokenUserOf(::GetCurrentProcess());
  PSID sid = SidOf(user);
  if (sid == nullptr) return {};
  LPWSTR text = nullptr;
  if (!::ConvertSidToStringSidW(sid, &text)) return {};
  std::wstring result(text);
  ::LocalFree(text);
  return result;
}

void* LockFileExclusively(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

PipeClaim ClaimPipeName(const std::wstring& pipePath) {
  PipeClaim claim;
  const std::wstring sid = CurrentUserSid();
  if (sid.empty()) return claim;
  // Protected DACL: full access for this user only, nothing inherited.
  const std::wstring sddl = L"D:P(A;;GA;;;" + sid + L")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor,
                                                              nullptr)) {
    return claim;
  }
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof(attributes);
  attributes.lpSecurityDescriptor = descriptor;
  attributes.bInheritHandle = FALSE;
  // The same modes as the instances the server adds (duplex, overlapped, byte stream, any number).
  HANDLE server = ::CreateNamedPipeW(
      pipePath.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, PIPE_UNLIMITED_INSTANCES,
      4096, 4096, 0, &attributes);
  ::LocalFree(descriptor);
  if (server == INVALID_HANDLE_VALUE) return claim;
  HANDLE client = ::CreateFileW(pipePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
  if (client == INVALID_HANDLE_VALUE) {
    ::CloseHandle(server);
    return claim;
  }
  claim.server = server;
  claim.client = client;
  return claim;
}

bool PipeServerIsCurrentUser(void* pipe) {
  ULONG serverPid = 0;
  if (pipe == nullptr || !::GetNamedPipeServerProcessId(static_cast<HANDLE>(pipe), &serverPid)) return false;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, serverPid);
  if (process == nullptr) return false;
  std::vector<unsigned char> server = TokenUserOf(process);
  ::CloseHandle(process);
  std::vector<unsigned char> self = TokenUserOf(::GetCurrentProcess());
  PSID serverSid = SidOf(server);
  PSID selfSid = SidOf(self);
  return serverSid != nullptr && selfSid != nullptr && ::EqualSid(serverSid, selfSid);
}

void ReleaseHandle(void* handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(static_cast<HANDLE>(handle));
}

}  // namespace halvoren::foundation::win32

#endif  // _WIN32
