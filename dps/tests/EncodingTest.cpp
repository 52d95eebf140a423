#include "dps/Encoding.h"

#include <gtest/gtest.h>

namespace {

class TTextSink final : public TByteSink {
public:
  void Write(std::string_view Bytes) override { Text.append(Bytes); }
  std::string Text;
};

// Everything a decoding source gives, read Piece bytes at a time from the file.
std::string ReadAll(const std::string& Bytes, std::size_t Piece, TFileEncoding& Encoding) {
  TTextSource Raw(Bytes, Piece);
  TDecodingSource Source(Raw, Encoding);
  std::string Text;
  char Block[100];
  // A count of zero ends the text. A block can come back partly filled, so only Count bytes of it
  // are taken.
  while (const std::size_t Count = Source.Read(Block, sizeof Block))
    Text.append(Block, Count);
  return Text;
}

TEST(Encoding, SettledAndDecoded) {
  struct TCase {
    const char* What;
    std::string Bytes;
    // Given is what the caller sets before the first read, Settled what must stand there after the
    // last.
    TEncoding Given, Settled;
    std::string Text;
    bool ByteOrderMark = false;
  };
  // A long ASCII run must not use up the window: after 300 a's the byte E9 still selects
  // Windows-1250, while after an é and 300 x's it comes too late and UTF-8 stays.
  const std::string Ascii(300, 'a');
  // EF BB BF is taken off and noted when the encoding is unknown or UTF-8, but is ordinary text
  // when Windows-1250 is given. A character cut by the file's end counts against UTF-8; one cut by
  // the window's end does not.
  const TCase Cases[] = {
      {"ASCII settles nothing", "delka;sirka\r\n1;2", TEncoding::Unknown, TEncoding::Unknown,
       "delka;sirka\r\n1;2"},
      {"UTF-8", Ascii + "Délka;Šířka", TEncoding::Unknown, TEncoding::Utf8, Ascii + "Délka;Šířka"},
      {"Windows-1250", Ascii + "D\xE9lka;\x8A\xED\xF8ka", TEncoding::Unknown,
       TEncoding::Windows1250, Ascii + "Délka;Šířka"},
      {"a byte order mark",
       "\xEF\xBB\xBF"
       "a",
       TEncoding::Unknown, TEncoding::Utf8, "a", true},
      {"a byte order mark alone", "\xEF\xBB\xBF", TEncoding::Unknown, TEncoding::Utf8, "", true},
      {"its bytes in Windows-1250",
       "\xEF\xBB\xBF"
       "a",
       TEncoding::Windows1250, TEncoding::Windows1250, "ď»ża"},
      {"UTF-8 given",
       "\xEF\xBB\xBF"
       "\xE9",
       TEncoding::Utf8, TEncoding::Utf8, "\xE9", true},
      {"a lead byte at the file's end", "a\xC3", TEncoding::Unknown, TEncoding::Windows1250, "aĂ"},
      {"UTF-8 cut short at the window's end", "é" + std::string(254, 'x') + "é", TEncoding::Unknown,
       TEncoding::Utf8, "é" + std::string(254, 'x') + "é"},
      {"a fault past the window", "é" + std::string(300, 'x') + "\xE9", TEncoding::Unknown,
       TEncoding::Utf8, "é" + std::string(300, 'x') + "\xE9"},
      {"a fault within it", "é" + std::string(200, 'x') + "\xE9", TEncoding::Unknown,
       TEncoding::Windows1250, "Ă©" + std::string(200, 'x') + "é"},
  };
  // Piece 1 splits the mark and every multi-byte character between raw reads, 3 lets the mark
  // through whole, and 1 << 20 hands over the entire file at once.
  for (const TCase& Case : Cases)
    for (const std::size_t Piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      // Made anew for each run, since reading changes it and a settled encoding left over would
      // count as given.
      TFileEncoding Encoding{Case.Given, false};
      EXPECT_EQ(ReadAll(Case.Bytes, Piece, Encoding), Case.Text) << Case.What << ", " << Piece;
      EXPECT_EQ(Encoding.Encoding, Case.Settled) << Case.What;
      EXPECT_EQ(Encoding.ByteOrderMark, Case.ByteOrderMark) << Case.What;
    }
}

// A byte without a character stops the reading once the text before it is out.
TEST(Encoding, ByteWithoutCharacter) {
  // The literal is split because c and d are hex digits and would otherwise be read as part of the
  // \x81 escape.
  TTextSource Raw("ab\xE9\x81"
                  "cd");
  TFileEncoding Encoding{TEncoding::Windows1250, false};
  TDecodingSource Source(Raw, Encoding);
  char Block[100];
  // Gives 4 bytes, as é takes two in UTF-8; the fault waits for the next call.
  const std::size_t Count = Source.Read(Block, sizeof Block);
  EXPECT_EQ(std::string(Block, Count), "abé");
  EXPECT_THROW(Source.Read(Block, sizeof Block), std::runtime_error);
}

TEST(Encoding, Written) {
  struct TCase {
    const char* What;
    TFileEncoding Encoding;
    std::string Bytes;
    TEncoding Settled;
  };
  const TCase Cases[] = {
      {"UTF-8 with its mark",
       {TEncoding::Utf8, true},
       "\xEF\xBB\xBF"
       "Délka;č",
       TEncoding::Utf8},
      {"Windows-1250", {TEncoding::Windows1250, false}, "D\xE9lka;\xE8", TEncoding::Windows1250},
      {"not settled yet: UTF-8", {TEncoding::Unknown, false}, "Délka;č", TEncoding::Utf8},
  };
  for (const TCase& Case : Cases)
    for (const std::size_t Piece : {std::size_t{1}, std::size_t{2}, std::size_t{100}}) {
      const std::string Text = "Délka;č";
      TTextSink Raw;
      TFileEncoding Encoding = Case.Encoding;
      TTextSource File("");
      TDecodingSource Source(File, Encoding);
      TEncodingSink Sink(Raw, Source);
      for (std::size_t Pos = 0; Pos < Text.size(); Pos += Piece) // characters split between writes
        Sink.Write(std::string_view(Text).substr(Pos, Piece));
      EXPECT_EQ(Raw.Text, Case.Bytes) << Case.What << ", " << Piece;
      EXPECT_EQ(Encoding.Encoding, Case.Settled) << Case.What;
    }
}

TEST(Encoding, CharacterWithoutWindows1250Form) {
  TTextSink Raw;
  TFileEncoding Encoding{TEncoding::Windows1250, false};
  TTextSource File("");
  TDecodingSource Source(File, Encoding);
  TEncodingSink Sink(Raw, Source);
  EXPECT_THROW(Sink.Write("a€b😀"), TWriteError);
}

} // namespace
