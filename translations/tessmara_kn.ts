<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kn" sourcelanguage="en">
<context>
    <name>ChoiceBox</name>
    <message numerus="yes">
        <source>This box takes at most %n characters.</source>
        <extracomment>A note under the factor or range box when a paste, a key or a drop would make its text longer than the box holds; %n is that most, 1024. It stands in a tooltip: one short sentence.</extracomment>
        <translation>
            <numerusform>ಈ ಪೆಟ್ಟಿಗೆಯಲ್ಲಿ ಗರಿಷ್ಠ %n ಅಕ್ಷರ ಹಿಡಿಸುತ್ತದೆ.</numerusform>
            <numerusform>ಈ ಪೆಟ್ಟಿಗೆಯಲ್ಲಿ ಗರಿಷ್ಠ %n ಅಕ್ಷರಗಳು ಹಿಡಿಸುತ್ತವೆ.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Time: %1 min %2 s. Factor: %3. Up to: %4. MAX SCORE: %5.</source>
        <extracomment>The report of the Pause button. %1 minutes and %2 seconds played, %3 the factor box&apos;s text and %4 the range box&apos;s text (the largest number drawn), both as typed, %5 the best score since the last reset.</extracomment>
        <translation>ಸಮಯ: %1 ನಿಮಿಷ %2 ಸೆಕೆಂಡು. ಅಪವರ್ತನ: %3. %4 ರವರೆಗೆ. ಅತಿ ಹೆಚ್ಚು ಅಂಕ: %5.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <extracomment>An error box: %1 is a text the player typed into the factor or range box (or an empty board cell pressed before the first Go!), as typed.</extracomment>
        <translation>&apos;%1&apos; ಮಾನ್ಯ ಪೂರ್ಣಾಂಕವಲ್ಲ</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid factor</source>
        <extracomment>An error box: %1 is the factor box&apos;s text, as typed; its value is 0, of which no number is a multiple.</extracomment>
        <translation>&apos;%1&apos; ಮಾನ್ಯ ಅಪವರ್ತನವಲ್ಲ</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;LTR&quot;, or &quot;RTL&quot; for a language written right to left: the window is then mirrored, as the desktop mirrors a program.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Factor:</source>
        <extracomment>The label above the factor box, the number whose multiples score. Room: about 100 pixels in a 19-pixel font, up to the window&apos;s edge.</extracomment>
        <translation>ಅಪವರ್ತನ:</translation>
    </message>
    <message>
        <source>UP to:</source>
        <extracomment>The label above the range box: the numbers are drawn from 1 up to its value, the largest number drawn. Room: about 100 pixels in a 19-pixel font.</extracomment>
        <translation>ಗರಿಷ್ಠ:</translation>
    </message>
    <message>
        <source>Click only on the multiples of</source>
        <extracomment>The sentence above the board; the factor follows it in red, as in &quot;... multiples of 3&quot;. Room: 143 pixels in an 11-pixel font.</extracomment>
        <translation>ಇದರ ಅಪವರ್ತ್ಯಗಳನ್ನೇ ಒತ್ತಿ:</translation>
    </message>
    <message>
        <source>Score:</source>
        <extracomment>The label above the score box. Room: about 100 pixels in a 19-pixel font.</extracomment>
        <translation>ಅಂಕ:</translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>The button that pauses play and shows the report of time and best score.</extracomment>
        <translation>ವಿರಾಮ</translation>
    </message>
    <message>
        <source>Go!</source>
        <extracomment>The button that starts play with a fresh board.</extracomment>
        <translation>ಪ್ರಾರಂಭ!</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>The button that stops play and sets score and time back to 0. A narrow button: room for about 75 pixels in a bold 19-pixel font.</extracomment>
        <translation>ಅಳಿಸು</translation>
    </message>
    <message>
        <source>Show mins</source>
        <extracomment>The check box that pauses play at every full minute (&quot;mins&quot;: minutes); room: about 70 pixels in an 11-pixel font.</extracomment>
        <translation>ಪ್ರತಿ ನಿಮಿಷ</translation>
    </message>
    <message>
        <source>Pause every minute</source>
        <extracomment>The tooltip of the &quot;Show mins&quot; check box.</extracomment>
        <translation>ಪ್ರತಿ ನಿಮಿಷ ವಿರಾಮ</translation>
    </message>
    <message>
        <source>Score</source>
        <extracomment>What a screen reader calls the score box.</extracomment>
        <translation>ಅಂಕ</translation>
    </message>
    <message>
        <source>Factor</source>
        <extracomment>What a screen reader calls the factor box.</extracomment>
        <translation>ಅಪವರ್ತನ</translation>
    </message>
    <message>
        <source>Up to</source>
        <extracomment>What a screen reader calls the range box, the largest number drawn.</extracomment>
        <translation>ಗರಿಷ್ಠ</translation>
    </message>
    <message>
        <source>Board</source>
        <extracomment>What a screen reader calls the board the numbers slide down.</extracomment>
        <translation>ಆಟದ ಹಲಗೆ</translation>
    </message>
    <message>
        <source>Numbers slide down four columns. Press a multiple of the factor to score a point and divide it by the factor; a press on any other number costs a point.</source>
        <extracomment>What a screen reader says of the board.</extracomment>
        <translation>ಸಂಖ್ಯೆಗಳು ನಾಲ್ಕು ಲಂಬ ಸಾಲುಗಳಲ್ಲಿ ಕೆಳಗೆ ಜಾರುತ್ತವೆ. ಒಂದು ಅಂಕ ಗಳಿಸಲು ಮತ್ತು ಆ ಸಂಖ್ಯೆಯನ್ನು ಅಪವರ್ತನದಿಂದ ಭಾಗಿಸಲು ಅಪವರ್ತನದ ಯಾವುದಾದರೂ ಅಪವರ್ತ್ಯವನ್ನು ಒತ್ತಿ; ಬೇರೆ ಯಾವುದೇ ಸಂಖ್ಯೆಯನ್ನು ಒತ್ತಿದರೆ ಒಂದು ಅಂಕ ಕಳೆಯುತ್ತದೆ.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Click the multiples of a factor as the numbers slide down.</source>
        <extracomment>The description of the program in its --help text.</extracomment>
        <translation>ಸಂಖ್ಯೆಗಳು ಕೆಳಗೆ ಜಾರುವಾಗ ಒಂದು ಅಪವರ್ತನದ ಅಪವರ್ತ್ಯಗಳ ಮೇಲೆ ಕ್ಲಿಕ್ ಮಾಡಿ.</translation>
    </message>
    <message>
        <source>Start with N in the factor box, as if typed there.</source>
        <extracomment>The --factor option in the --help text; N is the number typed after it.</extracomment>
        <translation>ಅಪವರ್ತನದ ಪೆಟ್ಟಿಗೆಯಲ್ಲಿ N ಇಟ್ಟು ಪ್ರಾರಂಭಿಸಿ, ಅಲ್ಲಿ ಟೈಪ್ ಮಾಡಿದಂತೆ.</translation>
    </message>
    <message>
        <source>Start with N in the &quot;UP to&quot; box, as if typed there.</source>
        <extracomment>The --up-to option in the --help text; N is the number typed after it.</extracomment>
        <translation>“ಗರಿಷ್ಠ” ಪೆಟ್ಟಿಗೆಯಲ್ಲಿ N ಇಟ್ಟು ಪ್ರಾರಂಭಿಸಿ, ಅಲ್ಲಿ ಟೈಪ್ ಮಾಡಿದಂತೆ.</translation>
    </message>
    <message>
        <source>Start with &quot;Show mins&quot; ticked.</source>
        <extracomment>The --show-mins option in the --help text.</extracomment>
        <translation>“ಪ್ರತಿ ನಿಮಿಷ” ಗುರುತು ಮಾಡಿ ಪ್ರಾರಂಭಿಸಿ.</translation>
    </message>
    <message>
        <source>Use the language CODE (de, pt-BR…) where the game has it.</source>
        <extracomment>The --lang option in the --help text; CODE is a language&apos;s code typed after it.</extracomment>
        <translation>ಆಟದಲ್ಲಿ ಇದ್ದರೆ CODE ಭಾಷೆಯನ್ನು (de, pt-BR…) ಬಳಸಿ.</translation>
    </message>
</context>
</TS>
