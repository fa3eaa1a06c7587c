<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>ContentViewPage</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Sleep Assistant</source>
        <translation>Schlafen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>FocusStatistics</name>
    <message>
        <source>1 completed period</source>
        <translation>1 abgeschlossene Phase</translation>
    </message>
    <message numerus="yes">
        <source>%n completed periods</source>
        <translation>
            <numerusform>%n abgeschlossene Phase</numerusform>
            <numerusform>%n abgeschlossene Phasen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of focus, %3</source>
        <translation>%1: %2 Fokus, %3</translation>
    </message>
    <message>
        <source>dddd d MMMM</source>
        <comment>a day&apos;s date in the chart</comment>
        <translation>dddd, d. MMMM</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>Today: %1 min of focus, %2</source>
        <translation>Heute: %1 Min. Fokus, %2</translation>
    </message>
    <message>
        <source>The focus periods cannot be read: %1</source>
        <translation>Die Fokusphasen können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>Nicht exportiert: %1</translation>
    </message>
    <message>
        <source>%1 exported to %2</source>
        <translation>%1 nach %2 exportiert</translation>
    </message>
    <message>
        <source>1 period</source>
        <translation>1 Phase</translation>
    </message>
    <message numerus="yes">
        <source>%n periods</source>
        <translation>
            <numerusform>%n Phase</numerusform>
            <numerusform>%n Phasen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FocusStatisticsView</name>
    <message>
        <source>Your focus:</source>
        <translation>Dein Fokus:</translation>
    </message>
    <message>
        <source>Focus minutes, last seven days</source>
        <translation>Fokusminuten der letzten sieben Tage</translation>
    </message>
    <message>
        <source>Export periods as CSV</source>
        <translation>Phasen als CSV exportieren</translation>
    </message>
</context>
<context>
    <name>FocusTimerSection</name>
    <message>
        <source>Focus timer:</source>
        <translation>Fokus-Timer:</translation>
    </message>
    <message>
        <source>Work length</source>
        <translation>Arbeitsdauer</translation>
    </message>
    <message>
        <source>Break length</source>
        <translation>Pausendauer</translation>
    </message>
    <message>
        <source>Long break length</source>
        <translation>Dauer der langen Pause</translation>
    </message>
    <message>
        <source>Long breaks</source>
        <translation>Lange Pausen</translation>
    </message>
    <message>
        <source>Long break after</source>
        <translation>Lange Pause nach</translation>
    </message>
    <message numerus="yes">
        <source>%n work periods</source>
        <translation>
            <numerusform>%n Arbeitsphase</numerusform>
            <numerusform>%n Arbeitsphasen</numerusform>
        </translation>
    </message>
    <message>
        <source>Start the next period automatically</source>
        <translation>Nächste Phase automatisch starten</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a setting and its value</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>GetNameFromUserPage</name>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Vorname:</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Dein Name</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Please write your name</source>
        <translation>Bitte gib deinen Namen ein</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Hello , %1</source>
        <translation>Hallo, %1</translation>
    </message>
</context>
<context>
    <name>HomeViewPage</name>
    <message>
        <source>What do you want to hear today?</source>
        <translation>Was möchtest du heute hören?</translation>
    </message>
    <message>
        <source>Recently listened:</source>
        <translation>Zuletzt gehört:</translation>
    </message>
    <message>
        <source>Suggestions:</source>
        <translation>Vorschläge:</translation>
    </message>
    <message>
        <source>%1, recently listened</source>
        <translation>%1, zuletzt gehört</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>Deine Mixe:</translation>
    </message>
    <message>
        <source>%1, your mix</source>
        <translation>%1, dein Mix</translation>
    </message>
</context>
<context>
    <name>MailViewSheet</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Copy address and text</source>
        <translation>Adresse und Text kopieren</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
</context>
<context>
    <name>MixSheet</name>
    <message>
        <source>&quot;%1&quot; could not be played: it is no longer saved, or its sound cannot be opened.</source>
        <translation>„%1“ konnte nicht abgespielt werden: Der Mix ist nicht mehr gespeichert oder sein Klang lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>A mix needs a name: type one that is not only spaces.</source>
        <translation>Ein Mix braucht einen Namen: Gib einen ein, der nicht nur aus Leerzeichen besteht.</translation>
    </message>
    <message numerus="yes">
        <source>A mix&apos;s name can be at most %n characters long.</source>
        <translation>
            <numerusform>Der Name eines Mixes darf höchstens %n Zeichen lang sein.</numerusform>
            <numerusform>Der Name eines Mixes darf höchstens %n Zeichen lang sein.</numerusform>
        </translation>
    </message>
    <message>
        <source>A mix&apos;s name cannot hold a line break or a tab.</source>
        <translation>Der Name eines Mixes darf keinen Zeilenumbruch und keinen Tabulator enthalten.</translation>
    </message>
    <message>
        <source>Another mix is already named &quot;%1&quot;.</source>
        <translation>Ein anderer Mix heißt bereits „%1“.</translation>
    </message>
    <message>
        <source>There is no mix named &quot;%1&quot; any more.</source>
        <translation>Es gibt keinen Mix namens „%1“ mehr.</translation>
    </message>
    <message>
        <source>Nothing plays yet: there is nothing to save.</source>
        <translation>Noch läuft nichts: Es gibt nichts zu speichern.</translation>
    </message>
    <message numerus="yes">
        <source>%n mixes are saved, the most there can be: delete one first.</source>
        <translation>
            <numerusform>%n Mix ist gespeichert, mehr geht nicht: Lösche zuerst einen.</numerusform>
            <numerusform>%n Mixe sind gespeichert, mehr geht nicht: Lösche zuerst einen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The mixes could not be changed: %1</source>
        <translation>Die Mixe konnten nicht geändert werden: %1</translation>
    </message>
</context>
<context>
    <name>MixSheetPage</name>
    <message>
        <source>Mix</source>
        <translation>Mix</translation>
    </message>
    <message>
        <source>Save mix</source>
        <translation>Mix speichern</translation>
    </message>
    <message>
        <source>%1 volume</source>
        <translation>Lautstärke von %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>Deine Mixe:</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>%1 abspielen</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Mix name</source>
        <translation>Name des Mixes</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Replace mix?</source>
        <translation>Mix ersetzen?</translation>
    </message>
    <message>
        <source>A mix named &quot;%1&quot; is already saved. Replace it with what plays now?</source>
        <translation>Ein Mix namens „%1“ ist bereits gespeichert. Soll er durch das ersetzt werden, was gerade läuft?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Rename mix</source>
        <translation>Mix umbenennen</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete mix?</source>
        <translation>Mix löschen?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? It cannot be brought back.</source>
        <translation>„%1“ löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MixTile</name>
    <message numerus="yes">
        <source>%n sounds</source>
        <translation>
            <numerusform>%n Klang</numerusform>
            <numerusform>%n Klänge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerView2Page</name>
    <message>
        <source>Sleep timer</source>
        <translation>Sleep-Timer</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mix</translation>
    </message>
</context>
<context>
    <name>SearchViewPage</name>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Type name of sound</source>
        <translation>Name eines Klangs eingeben</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Done!</source>
        <translation>Erledigt!</translation>
    </message>
    <message>
        <source>Not everything was deleted</source>
        <translation>Nicht alles wurde gelöscht</translation>
    </message>
    <message>
        <source>The listening history could not be fully deleted: %1 of %2 entries are still there. %3</source>
        <translation>Der Hörverlauf konnte nicht vollständig gelöscht werden. Noch vorhanden: %1 von %2 Einträgen. %3</translation>
    </message>
</context>
<context>
    <name>SettingsViewPage</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Privacy:</source>
        <translation>Datenschutz:</translation>
    </message>
    <message>
        <source>Delete recently listened</source>
        <translation>Hörverlauf löschen</translation>
    </message>
    <message>
        <source>Change your name</source>
        <translation>Namen ändern</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Sonstiges:</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Problem melden</translation>
    </message>
    <message>
        <source>Rate the app in AppStore</source>
        <translation>App im Store bewerten</translation>
    </message>
    <message>
        <source>The developer&apos;s Twitter account</source>
        <translation>Twitter-Konto des Entwicklers</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Klang:</translation>
    </message>
    <message>
        <source>Resume last mix at start</source>
        <translation>Letzten Mix beim Start fortsetzen</translation>
    </message>
</context>
<context>
    <name>SleepAssistantPage</name>
    <message>
        <source>Sleep Assistant</source>
        <translation>Einschlafhilfe</translation>
    </message>
    <message>
        <source>Sounds that help sleep:</source>
        <translation>Klänge zum Einschlafen:</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message numerus="yes">
        <source>Stops in %n min</source>
        <translation>
            <numerusform>Stoppt in %n Min.</numerusform>
            <numerusform>Stoppt in %n Min.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Sounds</name>
    <message>
        <source>Airplane</source>
        <translation>Flugzeug</translation>
    </message>
    <message>
        <source>Air Conditioner</source>
        <translation>Klimaanlage</translation>
    </message>
    <message>
        <source>Wave on the beach</source>
        <translation>Wellen am Strand</translation>
    </message>
    <message>
        <source>Frogs and birds</source>
        <translation>Frösche und Vögel</translation>
    </message>
    <message>
        <source>Rainforest</source>
        <translation>Regenwald</translation>
    </message>
    <message>
        <source>Wind in space</source>
        <translation>Wind im Weltall</translation>
    </message>
    <message>
        <source>Nightingale</source>
        <translation>Nachtigall</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>Thunderstorm and light rain</source>
        <translation>Gewitter und leichter Regen</translation>
    </message>
    <message>
        <source>Airport</source>
        <translation>Flughafen</translation>
    </message>
    <message>
        <source>City Downtown</source>
        <translation>Innenstadt</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Zug</translation>
    </message>
    <message>
        <source>Coffee shop</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Feuer</translation>
    </message>
    <message>
        <source>Call center</source>
        <translation>Callcenter</translation>
    </message>
</context>
<context>
    <name>TabPlayerViewPanel</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
</context>
<context>
    <name>TimerView</name>
    <message>
        <source>Break time</source>
        <translation>Pausenzeit</translation>
    </message>
    <message>
        <source>Work time</source>
        <translation>Arbeitszeit</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>finshed Break time!!</source>
        <translation>Pause beendet!</translation>
    </message>
    <message>
        <source>finshed work time!!</source>
        <translation>Arbeitszeit beendet!</translation>
    </message>
    <message>
        <source>Press here to start Break time!!</source>
        <translation>Hier drücken, um die Pause zu starten!</translation>
    </message>
    <message>
        <source>Long break time</source>
        <translation>Lange Pause</translation>
    </message>
    <message>
        <source>Work periods completed: %1 of %2</source>
        <translation>Abgeschlossene Arbeitsphasen: %1 von %2</translation>
    </message>
    <message>
        <source>Work periods completed: %1</source>
        <translation>Abgeschlossene Arbeitsphasen: %1</translation>
    </message>
</context>
<context>
    <name>TimerViewPage</name>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
</context>
<context>
    <name>UnusableStore</name>
    <message>
        <source>Hushvale cannot open its listening history</source>
        <translation>Hushvale kann seinen Hörverlauf nicht öffnen</translation>
    </message>
    <message>
        <source>Another program is using this file. Close it, then start Hushvale again.</source>
        <translation>Ein anderes Programm verwendet diese Datei. Schließe es und starte Hushvale dann erneut.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a listening history. Hushvale leaves it as it is; move it elsewhere to start with an empty history.</source>
        <translation>Die Datei ist beschädigt oder kein Hörverlauf. Hushvale lässt sie unverändert; verschiebe sie an einen anderen Ort, um mit einem leeren Verlauf zu beginnen.</translation>
    </message>
    <message>
        <source>The disk is full. Free some space, then start Hushvale again.</source>
        <translation>Der Datenträger ist voll. Gib etwas Speicherplatz frei und starte Hushvale dann erneut.</translation>
    </message>
    <message>
        <source>The file or its folder cannot be written. Check that the folder exists and that you may write to it, then start Hushvale again.</source>
        <translation>In die Datei oder ihren Ordner kann nicht geschrieben werden. Prüfe, ob der Ordner existiert und du darin schreiben darfst, und starte Hushvale dann erneut.</translation>
    </message>
    <message>
        <source>Hushvale cannot run without its listening history.</source>
        <translation>Ohne seinen Hörverlauf kann Hushvale nicht laufen.</translation>
    </message>
</context>
<context>
    <name>UnusableStoreWindow</name>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>WorkViewPage</name>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>Lernen &amp; Fokus</translation>
    </message>
    <message>
        <source>Pomodoro Timer</source>
        <translation>Pomodoro-Timer</translation>
    </message>
    <message>
        <source>Sounds that help focus:</source>
        <translation>Klänge für mehr Konzentration:</translation>
    </message>
</context>
</TS>
