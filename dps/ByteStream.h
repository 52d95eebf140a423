#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// Opens the file of the UTF-8 Name for reading its bytes as they are; null with errno set when
// it cannot.
std::FILE* OpenBytes(const std::string& Name);

// Has a standard stream carry bytes as they are: Windows opens them to turn "\n" into "\r\n".
void UseBytes(std::FILE* Stream);

// Where the batch form's bytes come from: a file or standard input, or a text in the tests.
class TByteSource {
public:
  virtual ~TByteSource() = default;
  // Up to Size bytes into Data; 0 only at the end. Throws std::runtime_error when reading fails.
  virtual std::size_t Read(char* Data, std::size_t Size) = 0;
};

class TFileSource final : public TByteSource {
public:
  explicit TFileSource(std::FILE* File) : FFile(File) {}
  std::size_t Read(char* Data, std::size_t Size) override;

private:
  std::FILE* FFile;
};

// A text in memory, handed out at most Piece bytes at a time (so that tests can make records
// straddle the reader's refills).
class TTextSource final : public TByteSource {
public:
  explicit TTextSource(std::string Text, std::size_t Piece = SIZE_MAX)
      : FText(std::move(Text)), FPiece(Piece) {}
  std::size_t Read(char* Data, std::size_t Size) override;

private:
  std::string FText;
  std::size_t FPiece, FPos = 0;
};

// Output that could not be written: its message, with the system's reason.
class TWriteError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Where written bytes go.
class TByteSink {
public:
  virtual ~TByteSink() = default;
  // Throws TWriteError when writing fails.
  virtual void Write(std::string_view Bytes) = 0;
};

class TFileSink final : public TByteSink {
public:
  explicit TFileSink(std::FILE* File) : FFile(File) {}
  // Writes and flushes Bytes.
  void Write(std::string_view Bytes) override;
  // Closes the file; throws TWriteError when that fails (the last of the output may be lost),
  // unless nothing was written to a file that was never open.
  void Close();

private:
  std::FILE* FFile;
  bool FWritten = false;
};

// Collects output in one block and hands it to the sink in large pieces, so that a row costs
// a few appends and no system call.
class TOutput {
public:
  explicit TOutput(TByteSink& Sink);
  TOutput(const TOutput&) = delete;
  TOutput& operator=(const TOutput&) = delete;

  void Append(std::string_view Bytes) {
    FBuffer.append(Bytes);
    if (FBuffer.size() >= FlushSize)
      Flush();
  }
  void Append(char Byte) {
    FBuffer.push_back(Byte);
    if (FBuffer.size() >= FlushSize)
      Flush();
  }
  // Hands everything appended so far to the sink; the owner calls it at the end.
  void Flush();

private:
  static constexpr std::size_t FlushSize = 64 * 1024;
  TByteSink& FSink;
  std::string FBuffer;
};
