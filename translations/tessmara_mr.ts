<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="mr" sourcelanguage="en">
<context>
    <name>ChoiceBox</name>
    <message numerus="yes">
        <source>This box takes at most %n characters.</source>
        <extracomment>A note under the factor or range box when a paste, a key or a drop would make its text longer than the box holds; %n is that most, 1024. It stands in a tooltip: one short sentence.</extracomment>
        <translation>
            <numerusform>या चौकटीत जास्तीत जास्त %n अक्षर बसते.</numerusform>
            <numerusform>या चौकटीत जास्तीत जास्त %n अक्षरे बसतात.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Time: %1 min %2 s. Factor: %3. Up to: %4. MAX SCORE: %5.</source>
        <extracomment>The report of the Pause button. %1 minutes and %2 seconds played, %3 the factor box&apos;s text and %4 the range box&apos;s text (the largest number drawn), both as typed, %5 the best score since the last reset.</extracomment>
        <translation>वेळ: %1 मि. %2 से. विभाजक: %3. संख्या %4 पर्यंत. सर्वोच्च गुण: %5.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <extracomment>An error box: %1 is a text the player typed into the factor or range box (or an empty board cell pressed before the first Go!), as typed.</extracomment>
        <translation>&apos;%1&apos; हा वैध पूर्णांक नाही</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid factor</source>
        <extracomment>An error box: %1 is the factor box&apos;s text, as typed; its value is 0, of which no number is a multiple.</extracomment>
        <translation>&apos;%1&apos; हा वैध विभाजक नाही</translation>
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
        <translation>विभाजक:</translation>
    </message>
    <message>
        <source>UP to:</source>
        <extracomment>The label above the range box: the numbers are drawn from 1 up to its value, the largest number drawn. Room: about 100 pixels in a 19-pixel font.</extracomment>
        <translation>कमाल:</translation>
    </message>
    <message>
        <source>Click only on the multiples of</source>
        <extracomment>The sentence above the board; the factor follows it in red, as in &quot;... multiples of 3&quot;. Room: 143 pixels in an 11-pixel font.</extracomment>
        <translation>याच्याच विभाज्यांवर क्लिक करा:</translation>
    </message>
    <message>
        <source>Score:</source>
        <extracomment>The label above the score box. Room: about 100 pixels in a 19-pixel font.</extracomment>
        <translation>गुण:</translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>The button that pauses play and shows the report of time and best score.</extracomment>
        <translation>विराम</translation>
    </message>
    <message>
        <source>Go!</source>
        <extracomment>The button that starts play with a fresh board.</extracomment>
        <translation>सुरू!</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>The button that stops play and sets score and time back to 0. A narrow button: room for about 75 pixels in a bold 19-pixel font.</extracomment>
        <translation>पुसा</translation>
    </message>
    <message>
        <source>Show mins</source>
        <extracomment>The check box that pauses play at every full minute (&quot;mins&quot;: minutes); room: about 70 pixels in an 11-pixel font.</extracomment>
        <translation>दर मिनिटाला</translation>
    </message>
    <message>
        <source>Pause every minute</source>
        <extracomment>The tooltip of the &quot;Show mins&quot; check box.</extracomment>
        <translation>दर मिनिटाला विराम</translation>
    </message>
    <message>
        <source>Score</source>
        <extracomment>What a screen reader calls the score box.</extracomment>
        <translation>गुण</translation>
    </message>
    <message>
        <source>Factor</source>
        <extracomment>What a screen reader calls the factor box.</extracomment>
        <translation>विभाजक</translation>
    </message>
    <message>
        <source>Up to</source>
        <extracomment>What a screen reader calls the range box, the largest number drawn.</extracomment>
        <translation>कमाल</translation>
    </message>
    <message>
        <source>Board</source>
        <extracomment>What a screen reader calls the board the numbers slide down.</extracomment>
        <translation>खेळाचा फलक</translation>
    </message>
    <message>
        <source>Numbers slide down four columns. Press a multiple of the factor to score a point and divide it by the factor; a press on any other number costs a point.</source>
        <extracomment>What a screen reader says of the board.</extracomment>
        <translation>संख्या चार स्तंभांमधून खाली सरकतात. एक गुण मिळवण्यासाठी आणि ती संख्या विभाजकाने भागण्यासाठी विभाजकाच्या एखाद्या विभाज्यावर दाबा; इतर कोणत्याही संख्येवर दाबल्यास एक गुण कमी होतो.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Click the multiples of a factor as the numbers slide down.</source>
        <extracomment>The description of the program in its --help text.</extracomment>
        <translation>संख्या खाली सरकत असताना एखाद्या विभाजकाच्या विभाज्यांवर क्लिक करा.</translation>
    </message>
    <message>
        <source>Start with N in the factor box, as if typed there.</source>
        <extracomment>The --factor option in the --help text; N is the number typed after it.</extracomment>
        <translation>विभाजकाच्या चौकटीत N घेऊन सुरू करा, जणू तिथे टाइप केले आहे.</translation>
    </message>
    <message>
        <source>Start with N in the &quot;UP to&quot; box, as if typed there.</source>
        <extracomment>The --up-to option in the --help text; N is the number typed after it.</extracomment>
        <translation>“कमाल” चौकटीत N घेऊन सुरू करा, जणू तिथे टाइप केले आहे.</translation>
    </message>
    <message>
        <source>Start with &quot;Show mins&quot; ticked.</source>
        <extracomment>The --show-mins option in the --help text.</extracomment>
        <translation>“दर मिनिटाला” वर खूण करून सुरू करा.</translation>
    </message>
    <message>
        <source>Use the language CODE (de, pt-BR…) where the game has it.</source>
        <extracomment>The --lang option in the --help text; CODE is a language&apos;s code typed after it.</extracomment>
        <translation>खेळात असल्यास CODE भाषा (de, pt-BR…) वापरा.</translation>
    </message>
</context>
</TS>
