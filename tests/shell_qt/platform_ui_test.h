// The Qt forms of the platform layer: message boxes and file dialogs are modal with the event
// loop running, the clipboard is the desktop's, the canvas draws what it is told, the settings
// keep their texts.
#pragma once

#include <QObject>

class PlatformUiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void messageBoxHasTheTextsButtonsAndIconAndTimersRunMeanwhile();
  void messageBoxIsWideEnoughForItsCaptionAndText();
  void fileDialogHasTheFilterDirectoryAndNameField();
  void messageBoxStillWorksAfterTheLoopHasEnded();
  void clipboardRoundTrip();
  void canvasPaintsFillsEdgesAndText();
  void canvasTextIsItsGlyphMasksBlendedExactly();
  void canvasLinesAreThePaintersPixelForPixel();
  void canvasOnAWidgetWritesItsPlaceInTheBackingStore();
  void plotDrawnIntoAnImageIsThePaintersPicture();
  void virtualKeysOfTheKeysTheGridKnows();
  void settingsRewriteTheirFileOnlyForAChange();
  void sizedFontsTakeTheLargestSizeWhoseLineFits();
  void windowFontsAreTheToolkitsMeasures();
  void defaultFontScopeLeavesNoTrace();
};
