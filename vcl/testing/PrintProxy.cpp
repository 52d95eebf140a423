// Stands in front of a print server's Unix socket and makes it misbehave on purpose:
//   vcl_print_proxy LISTEN SERVER MODE [N [BYTES]]
// listens on the Unix socket LISTEN and passes each connection on to the socket SERVER, where
// MODE is one of
//   pass           everything passes
//   hold N         the N-th request is taken but never passed on, nor anything after it on its
//                  connection, which stays open: the server never hears of it
//   lose N         the N-th request is passed on, but nothing the server answers on its
//                  connection from then on comes back: the answer is lost
//   slow MS        every byte the server sends arrives MS milliseconds late
//   drop N BYTES   both sides of the connection close once BYTES bytes of the N-th request's
//                  body have been passed on
// Requests are counted from 1 over all connections, in the order their headers arrive. Each is
// written on stdout as "N OPERATION" once its IPP operation is known, one without a body as
// "N METHOD PATH". Runs until killed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <deque>
#include <list>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

enum class TMode { Pass, Hold, Lose, Slow, Drop };

struct TSettings {
  TMode Mode = TMode::Pass;
  long N = 0;
  long Bytes = 0;
  std::chrono::milliseconds Delay{0};
};

TSettings Settings;
long Requests = 0;

// Where the reading of a client's requests is: HTTP/1.1 requests one after another, each a
// header and a body of a given length or in chunks.
enum class TPart { Header, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

struct TConnection {
  int Client = -1;
  int Server = -1;
  TPart Part = TPart::Header;
  std::string Line;      // the header, a chunk's size line or the trailer read so far
  long Left = 0;         // bytes left of the body or of the chunk
  long Request = 0;      // the number of the request being read
  std::string Operation; // the first bytes of its IPP message
  long BodyPassed = 0;   // bytes of its body passed on
  bool Held = false;     // nothing more is passed on to the server
  bool Muted = false;    // nothing more is passed back to the client
  std::deque<std::pair<TClock::time_point, std::string>> Answers;
  bool ServerEnded = false;
  bool Closed = false;
};

int Listen(const char* Path) {
  sockaddr_un Address{};
  if (std::strlen(Path) >= sizeof Address.sun_path)
    return -1;
  Address.sun_family = AF_UNIX;
  std::strcpy(Address.sun_path, Path);
  unlink(Path);
  const int Socket = socket(AF_UNIX, SOCK_STREAM, 0);
  if (Socket < 0 || bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
      listen(Socket, 16) != 0)
    return -1;
  return Socket;
}

int ConnectTo(const char* Path) {
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  std::strncpy(Address.sun_path, Path, sizeof Address.sun_path - 1);
  const int Socket = socket(AF_UNIX, SOCK_STREAM, 0);
  if (Socket >= 0 && connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0) {
    close(Socket);
    return -1;
  }
  return Socket;
}

bool SendAll(int Socket, const char* Data, std::size_t Size) {
  while (Size > 0) {
    const ssize_t Sent = send(Socket, Data, Size, MSG_NOSIGNAL);
    if (Sent <= 0)
      return false;
    Data += Sent;
    Size -= std::size_t(Sent);
  }
  return true;
}

void Close(TConnection& Connection) {
  close(Connection.Client);
  close(Connection.Server);
  Connection.Closed = true;
}

// The value of a header field, lower case, empty when it is not there.
std::string Field(std::string Header, const std::string& Name) {
  std::transform(Header.begin(), Header.end(), Header.begin(),
                 [](unsigned char Character) { return char(std::tolower(Character)); });
  const std::size_t At = Header.find("\r\n" + Name + ":");
  if (At == std::string::npos)
    return {};
  const std::size_t Start = Header.find_first_not_of(' ', At + Name.size() + 3);
  return Header.substr(Start, Header.find("\r\n", Start) - Start);
}

void Forward(TConnection& Connection, const char* Data, std::size_t Size) {
  if (Connection.Held || Connection.Closed)
    return;
  if (!SendAll(Connection.Server, Data, Size))
    Close(Connection);
}

void HeaderRead(TConnection& Connection) {
  Connection.Request = ++Requests;
  Connection.Operation.clear();
  Connection.BodyPassed = 0;
  const bool Chunked = Field(Connection.Line, "transfer-encoding") == "chunked";
  Connection.Left = Chunked ? 0 : std::atol(Field(Connection.Line, "content-length").c_str());
  Connection.Part = Chunked ? TPart::ChunkSize : Connection.Left > 0 ? TPart::Body : TPart::Header;
  // A request without an IPP message, such as the fetch of a printer's PPD file, is written as
  // its method and path.
  if (Connection.Part == TPart::Header) {
    const std::size_t Target = Connection.Line.find(' ');
    std::printf("%ld %s\n", Connection.Request,
                Connection.Line.substr(0, Connection.Line.find(' ', Target + 1)).c_str());
    std::fflush(stdout);
  }
  const bool Chosen = Connection.Request == Settings.N;
  if (Chosen && Settings.Mode == TMode::Hold)
    Connection.Held = true;
  if (Chosen && Settings.Mode == TMode::Lose)
    Connection.Muted = true;
  Forward(Connection, Connection.Line.data(), Connection.Line.size());
  Connection.Line.clear();
}

// Passes on a byte of the request's body and notes its IPP operation from the body's start.
void BodyByte(TConnection& Connection, char Byte, bool Payload) {
  if (Payload && Connection.Operation.size() < 4) {
    Connection.Operation += Byte;
    if (Connection.Operation.size() == 4) {
      const auto Id = ipp_op_t((static_cast<unsigned char>(Connection.Operation[2]) << 8) |
                               static_cast<unsigned char>(Connection.Operation[3]));
      std::printf("%ld %s\n", Connection.Request, ippOpString(Id));
      std::fflush(stdout);
    }
  }
  Forward(Connection, &Byte, 1);
  ++Connection.BodyPassed;
  if (Settings.Mode == TMode::Drop && Connection.Request == Settings.N &&
      Connection.BodyPassed >= Settings.Bytes && !Connection.Closed)
    Close(Connection);
}

void ClientByte(TConnection& Connection, char Byte) {
  switch (Connection.Part) {
  case TPart::Header:
    Connection.Line += Byte;
    if (Connection.Line.size() >= 4 &&
        Connection.Line.compare(Connection.Line.size() - 4, 4, "\r\n\r\n") == 0)
      HeaderRead(Connection);
    return;
  case TPart::Body:
    BodyByte(Connection, Byte, true);
    if (--Connection.Left == 0)
      Connection.Part = TPart::Header;
    return;
  case TPart::ChunkSize:
    BodyByte(Connection, Byte, false);
    Connection.Line += Byte;
    if (Connection.Line.size() >= 2 &&
        Connection.Line.compare(Connection.Line.size() - 2, 2, "\r\n") == 0) {
      Connection.Left = std::strtol(Connection.Line.c_str(), nullptr, 16);
      Connection.Line.clear();
      Connection.Part = Connection.Left > 0 ? TPart::ChunkData : TPart::Trailer;
    }
    return;
  case TPart::ChunkData:
    BodyByte(Connection, Byte, true);
    if (--Connection.Left == 0)
      Connection.Part = TPart::ChunkEnd;
    return;
  case TPart::ChunkEnd:
    BodyByte(Connection, Byte, false);
    if (Byte == '\n')
      Connection.Part = TPart::ChunkSize;
    return;
  case TPart::Trailer:
    BodyByte(Connection, Byte, false);
    Connection.Line += Byte;
    if (Connection.Line.size() >= 2 &&
        Connection.Line.compare(Connection.Line.size() - 2, 2, "\r\n") == 0) {
      const bool Ended = Connection.Line == "\r\n";
      Connection.Line.clear();
      if (Ended)
        Connection.Part = TPart::Header;
    }
    return;
  }
}

void FromClient(TConnection& Connection) {
  char Buffer[16384];
  const ssize_t Read = recv(Connection.Client, Buffer, sizeof Buffer, 0);
  if (Read <= 0) {
    Close(Connection);
    return;
  }
  for (ssize_t Index = 0; Index < Read && !Connection.Closed; ++Index)
    ClientByte(Connection, Buffer[Index]);
}

void FromServer(TConnection& Connection) {
  char Buffer[16384];
  const ssize_t Read = recv(Connection.Server, Buffer, sizeof Buffer, 0);
  if (Read <= 0) {
    // A connection made silent stays open: the client hears nothing, not even its end.
    Connection.ServerEnded = true;
    if (!Connection.Held && !Connection.Muted && Connection.Answers.empty())
      Close(Connection);
    return;
  }
  if (Connection.Held || Connection.Muted)
    return;
  Connection.Answers.emplace_back(TClock::now() + Settings.Delay,
                                  std::string(Buffer, std::size_t(Read)));
}

// Passes back the answers that are due; the time until the next one is, or -1.
int PassAnswers(TConnection& Connection) {
  while (!Connection.Closed && !Connection.Answers.empty()) {
    const auto Due = Connection.Answers.front().first;
    const auto Now = TClock::now();
    if (Due > Now)
      return int(std::chrono::duration_cast<std::chrono::milliseconds>(Due - Now).count()) + 1;
    const std::string& Data = Connection.Answers.front().second;
    if (!SendAll(Connection.Client, Data.data(), Data.size()))
      Close(Connection);
    else
      Connection.Answers.pop_front();
  }
  if (!Connection.Closed && Connection.ServerEnded && !Connection.Held && !Connection.Muted)
    Close(Connection);
  return -1;
}

bool ReadSettings(int Count, char** Arguments) {
  if (Count < 4)
    return false;
  const std::string Mode = Arguments[3];
  const auto Number = [&](int Index) { return Index < Count ? std::atol(Arguments[Index]) : 0; };
  if (Mode == "pass")
    Settings.Mode = TMode::Pass;
  else if (Mode == "hold")
    Settings.Mode = TMode::Hold;
  else if (Mode == "lose")
    Settings.Mode = TMode::Lose;
  else if (Mode == "slow")
    Settings.Mode = TMode::Slow;
  else if (Mode == "drop")
    Settings.Mode = TMode::Drop;
  else
    return false;
  if (Settings.Mode == TMode::Slow)
    Settings.Delay = std::chrono::milliseconds(Number(4));
  else
    Settings.N = Number(4);
  Settings.Bytes = Number(5);
  return Settings.Mode == TMode::Pass || Number(4) > 0;
}

} // namespace

int main(int Count, char** Arguments) {
  if (!ReadSettings(Count, Arguments)) {
    std::fputs("usage: vcl_print_proxy LISTEN SERVER pass|hold N|lose N|slow MS|drop N BYTES\n",
               stderr);
    return 2;
  }
  const int Listener = Listen(Arguments[1]);
  if (Listener < 0) {
    std::perror("vcl_print_proxy: cannot listen");
    return 1;
  }
  std::list<TConnection> Connections;
  for (;;) {
    int Timeout = -1;
    std::vector<pollfd> Polled{{Listener, POLLIN, 0}};
    std::vector<std::pair<TConnection*, bool>> Owners{{nullptr, false}};
    for (TConnection& Connection : Connections) {
      const int Next = PassAnswers(Connection);
      if (Next >= 0)
        Timeout = Timeout < 0 ? Next : std::min(Timeout, Next);
      if (Connection.Closed)
        continue;
      Polled.push_back({Connection.Client, POLLIN, 0});
      Owners.emplace_back(&Connection, true);
      if (!Connection.ServerEnded) {
        Polled.push_back({Connection.Server, POLLIN, 0});
        Owners.emplace_back(&Connection, false);
      }
    }
    Connections.remove_if([](const TConnection& Connection) { return Connection.Closed; });
    if (poll(Polled.data(), Polled.size(), Timeout) < 0)
      continue;
    for (std::size_t Index = 1; Index < Polled.size(); ++Index) {
      TConnection& Connection = *Owners[Index].first;
      if (Connection.Closed || !(Polled[Index].revents & (POLLIN | POLLHUP | POLLERR)))
        continue;
      if (Owners[Index].second)
        FromClient(Connection);
      else
        FromServer(Connection);
    }
    if (Polled[0].revents & POLLIN) {
      const int Client = accept(Listener, nullptr, nullptr);
      if (Client < 0)
        continue;
      const int Server = ConnectTo(Arguments[2]);
      if (Server < 0) {
        close(Client);
        continue;
      }
      TConnection& Connection = Connections.emplace_back();
      Connection.Client = Client;
      Connection.Server = Server;
    }
  }
}
