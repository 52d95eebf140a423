// Which face and height "MS Sans Serif" is drawn with on Windows.

#include "vcl/RasterFaces.h"

#include <QTest>

class TRasterFacesTest : public QObject {
  Q_OBJECT

private slots:
  // The strikes' character heights, 11 13 16 19 24 32: the tallest not above the request.
  void StrikeForARequest_data() {
    QTest::addColumn<int>("Request");
    QTest::addColumn<int>("Strike");
    const std::pair<int, int> Cases[] = {{1, 11},  {8, 11},  {10, 11}, {11, 11}, {12, 11},
                                         {13, 13}, {15, 13}, {16, 16}, {18, 16}, {19, 19},
                                         {23, 19}, {24, 24}, {31, 24}, {32, 32}, {200, 32}};
    for (const auto& [Request, Strike] : Cases)
      QTest::addRow("%d px", Request) << Request << Strike;
  }
  void StrikeForARequest() {
    QFETCH(int, Request);
    QFETCH(int, Strike);
    QCOMPARE(RasterStrikeHeight(Request), Strike);
  }

  void TheRasterFamilyAlone() {
    QFont Raster(QStringLiteral("MS Sans Serif"));
    Raster.setPixelSize(8);
    Raster.setBold(true);
    QFont Arial(QStringLiteral("Arial"));
    Arial.setPixelSize(20);
    QCOMPARE(AsWindowsMatches(Arial), Arial);
#ifdef _WIN32
    const QFont Drawn = AsWindowsMatches(Raster);
    QCOMPARE(Drawn.family(), QStringLiteral("Microsoft Sans Serif"));
    QCOMPARE(Drawn.pixelSize(), 11);
    QVERIFY(Drawn.bold());
    // Once more, as for a widget that takes the twin from its parent.
    QCOMPARE(AsWindowsMatches(Drawn), Drawn);
#else
    QCOMPARE(AsWindowsMatches(Raster), Raster);
#endif
  }
};

QTEST_MAIN(TRasterFacesTest)
#include "RasterFacesTest.moc"
