<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EditorWindow</name>
    <message><source>Results</source><translation>Ergebnisse</translation></message>
    <message><source>&amp;Workflow</source><translation>&amp;Arbeitsablauf</translation></message>
    <message><source>&amp;Add Selected Action</source><translation>Gewählte Aktion &amp;hinzufügen</translation></message>
    <message><source>Pipeworks</source><translation>Pipeworks</translation></message>
    <message><source>The run was stopped; it gave no result.</source><translation>Die Ausführung wurde gestoppt; sie hat kein Ergebnis.</translation></message>
</context>
<context>
    <name>WorkflowSession</name>
    <message><source>Add Action</source><translation>Aktion hinzufügen</translation></message>
    <message><source>Remove Action</source><translation>Aktion entfernen</translation></message>
    <message><source>Untitled</source><translation>Ohne Titel</translation></message>
</context>
<context>
    <name>ActionColumn</name>
    <message><source>This workflow has no actions yet. Add one from the Actions list: select it and press Add to Workflow, or double-click it.</source><translation>Dieser Arbeitsablauf hat noch keine Aktionen. Fügen Sie eine aus der Liste „Aktionen“ hinzu: auswählen und „Zum Arbeitsablauf hinzufügen“ drücken oder doppelklicken.</translation></message>
</context>
<context>
    <name>FileCommands</name>
    <message><source>Pipeworks</source><translation>Pipeworks</translation></message>
    <message><source>&amp;Save</source><translation>&amp;Sichern</translation></message>
    <message><source>&amp;Discard</source><translation>&amp;Verwerfen</translation></message>
    <message><source>&amp;Cancel</source><translation>&amp;Abbrechen</translation></message>
    <message><source>Revert “%1” to the version saved on disk?</source><translation>„%1“ auf die gesicherte Fassung zurücksetzen?</translation></message>
    <message><source>The changes made since it was saved are lost.</source><translation>Die Änderungen seit dem letzten Sichern gehen verloren.</translation></message>
    <message><source>Save the changes to “%1” before closing?</source><translation>Die Änderungen an „%1“ vor dem Schließen sichern?</translation></message>
    <message><source>Save the changes to “%1” before opening another workflow?</source><translation>Die Änderungen an „%1“ sichern, bevor ein anderer Arbeitsablauf geöffnet wird?</translation></message>
    <message><source>Save the changes to “%1” before starting a new workflow?</source><translation>Die Änderungen an „%1“ sichern, bevor ein neuer Arbeitsablauf begonnen wird?</translation></message>
    <message><source>If you don't save them, they are lost.</source><translation>Ohne Sichern gehen sie verloren.</translation></message>
</context>
<context>
    <name>FileMenu</name>
    <message><source>&amp;File</source><translation>&amp;Datei</translation></message>
    <message><source>&amp;New</source><translation>&amp;Neu</translation></message>
    <message><source>&amp;Open…</source><translation>Ö&amp;ffnen …</translation></message>
    <message><source>&amp;Save</source><translation>&amp;Sichern</translation></message>
    <message><source>Save &amp;As…</source><translation>Sichern &amp;unter …</translation></message>
    <message><source>&amp;Revert</source><translation>&amp;Zurücksetzen</translation></message>
    <message><source>&amp;Close</source><translation>S&amp;chließen</translation></message>
    <message><source>&amp;Quit</source><translation>&amp;Beenden</translation></message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message><source>Open Recen&amp;t</source><translation>Zu&amp;letzt geöffnet</translation></message>
    <message><source>&amp;Clear Menu</source><translation>Menü &amp;leeren</translation></message>
</context>
<context>
    <name>EditMenu</name>
    <message><source>&amp;Edit</source><translation>&amp;Bearbeiten</translation></message>
    <message><source>&amp;Undo %1</source><translation>&amp;Rückgängig: %1</translation></message>
    <message><source>&amp;Undo</source><translation>&amp;Rückgängig</translation></message>
    <message><source>&amp;Redo %1</source><translation>&amp;Wiederholen: %1</translation></message>
    <message><source>&amp;Redo</source><translation>&amp;Wiederholen</translation></message>
</context>
<context>
    <name>RunControls</name>
    <message><source>&amp;Run</source><translation>&amp;Ausführen</translation></message>
    <message><source>S&amp;top</source><translation>&amp;Stopp</translation></message>
    <message><source>Run</source><translation>Ausführen</translation></message>
</context>
<context>
    <name>ActionLibrary</name>
    <message><source>Actions</source><translation>Aktionen</translation></message>
    <message><source>Actions to add</source><translation>Aktionen zum Hinzufügen</translation></message>
    <message><source>Add to Workflow</source><translation>Zum Arbeitsablauf hinzufügen</translation></message>
</context>
<context>
    <name>WorkflowOutline</name>
    <message><source>Workflow</source><translation>Arbeitsablauf</translation></message>
    <message><source>Actions of the workflow</source><translation>Aktionen des Arbeitsablaufs</translation></message>
    <message><source>%1. %2</source><translation>%1. %2</translation></message>
    <message><source>%1 (folded)</source><translation>%1 (eingeklappt)</translation></message>
    <message><source>Unfolds and shows this action</source><translation>Klappt diese Aktion aus und zeigt sie</translation></message>
    <message><source>Shows this action</source><translation>Zeigt diese Aktion</translation></message>
</context>
<context>
    <name>ActionFrame</name>
    <message><source>Remove</source><translation>Entfernen</translation></message>
    <message><source>Fold %1</source><translation>%1 einklappen</translation></message>
    <message><source>Unfold %1</source><translation>%1 ausklappen</translation></message>
</context>
<context>
    <name>DiskTablesView</name>
    <message numerus="yes"><source>Disks not shown here, in the tree and the JSON: %n.</source><translation><numerusform>Eine weitere Platte steht im Baum und im JSON.</numerusform><numerusform>%n weitere Platten stehen im Baum und im JSON.</numerusform></translation></message>
</context>
<context>
    <name>DiskSection</name>
    <message><source>Dictionary %1</source><translation>Wörterbuch %1</translation></message>
    <message><source>sectors of %1 bytes, boundaries aligned to %2</source><translation>Sektoren von %1 Byte, Grenzen ausgerichtet auf %2</translation></message>
    <message><source>No table is resolved for this disk.</source><translation>Für diese Platte ist keine Tabelle bestimmt.</translation></message>
    <message><source>Partition table of %1</source><translation>Partitionstabelle von %1</translation></message>
    <message><source>No.</source><translation>Nr.</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>Type</source><translation>Typ</translation></message>
    <message><source>Start</source><translation>Anfang</translation></message>
    <message><source>Size</source><translation>Größe</translation></message>
    <message><source>End</source><translation>Ende</translation></message>
    <message><source>Differs from the plan</source><translation>Abweichung vom Plan</translation></message>
    <message><source>sector %1, byte %2</source><translation>Sektor %1, Byte %2</translation></message>
    <message><source>%1 sectors of %2 bytes, %3 bytes</source><translation>%1 Sektoren von %2 Byte, %3 Byte</translation></message>
    <message><source>The disk already holds this table: applying it changes nothing.</source><translation>Die Platte enthält diese Tabelle bereits: Das Anwenden ändert nichts.</translation></message>
    <message><source>Nothing on the disk is known to be replaced.</source><translation>Auf der Platte wird nichts Bekanntes ersetzt.</translation></message>
    <message><source>Lost when the script is applied:</source><translation>Geht beim Anwenden des Skripts verloren:</translation></message>
    <message><source>Partition</source><translation>Partition</translation></message>
    <message><source>File system</source><translation>Dateisystem</translation></message>
    <message><source>Label</source><translation>Bezeichnung</translation></message>
    <message><source>Mounted at</source><translation>Eingehängt unter</translation></message>
    <message><source>Partitions lost when the script is applied</source><translation>Partitionen, die beim Anwenden des Skripts verloren gehen</translation></message>
</context>
<context>
    <name>ResultsPane</name>
    <message><source>Result</source><translation>Ergebnis</translation></message>
    <message><source>There is no result to copy: run the workflow first.</source><translation>Es gibt kein Ergebnis zum Kopieren: Führen Sie zuerst den Arbeitsablauf aus.</translation></message>
    <message><source>There is no result to save: run the workflow first.</source><translation>Es gibt kein Ergebnis zum Sichern: Führen Sie zuerst den Arbeitsablauf aus.</translation></message>
    <message><source>&amp;Input:</source><translation>&amp;Eingabe:</translation></message>
    <message><source>None ([{}])</source><translation>Keine ([{}])</translation></message>
    <message><source>JSON file</source><translation>JSON-Datei</translation></message>
    <message><source>JSON text</source><translation>JSON-Text</translation></message>
    <message><source>a JSON file</source><translation>eine JSON-Datei</translation></message>
    <message><source>C&amp;hoose…</source><translation>&amp;Wählen …</translation></message>
    <message><source>&amp;Tree</source><translation>Ba&amp;um</translation></message>
    <message><source>&amp;JSON</source><translation>&amp;JSON</translation></message>
    <message><source>&amp;Disks</source><translation>P&amp;latten</translation></message>
    <message><source>&amp;Copy JSON</source><translation>JSON &amp;kopieren</translation></message>
    <message><source>&amp;Save JSON…</source><translation>JSON &amp;sichern …</translation></message>
    <message><source>Run Input</source><translation>Eingabe der Ausführung</translation></message>
    <message><source>JSON files (*.json);;All files (*)</source><translation>JSON-Dateien (*.json);;Alle Dateien (*)</translation></message>
    <message><source>Choose the JSON file the run reads.</source><translation>Wählen Sie die JSON-Datei, die die Ausführung liest.</translation></message>
    <message><source>the input</source><translation>die Eingabe</translation></message>
    <message><source>Save Result</source><translation>Ergebnis sichern</translation></message>
    <message><source>%1: cannot be written (%2)</source><translation>%1: kann nicht geschrieben werden (%2)</translation></message>
    <message><source>
… (the first %1 MB of %2 MB are shown; Copy JSON and Save JSON take all of it)</source><translation>
… (die ersten %1 MB von %2 MB werden gezeigt; „JSON kopieren“ und „JSON sichern“ nehmen alles)</translation></message>
</context>
<context>
    <name>RunSession</name>
    <message><source>%1: %2 of %3 dictionaries</source><translation>%1: %2 von %3 Wörterbüchern</translation></message>
</context>
<context>
    <name>JsonTreeModel</name>
    <message><source>Warnings</source><translation>Warnungen</translation></message>
    <message><source>1 warning</source><translation>1 Warnung</translation></message>
    <message><source>%1 warnings</source><translation>%1 Warnungen</translation></message>
    <message><source>… and %1 more</source><translation>… und %1 weitere</translation></message>
    <message><source>Result</source><translation>Ergebnis</translation></message>
    <message><source>1 element</source><translation>1 Element</translation></message>
    <message><source>%1 elements</source><translation>%1 Elemente</translation></message>
    <message><source>1 member</source><translation>1 Eintrag</translation></message>
    <message><source>%1 members</source><translation>%1 Einträge</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>Value</source><translation>Wert</translation></message>
</context>
<context>
    <name>WorkflowFileDialog</name>
    <message><source>Save Workflow As</source><translation>Arbeitsablauf sichern unter</translation></message>
    <message><source>Open Workflow</source><translation>Arbeitsablauf öffnen</translation></message>
    <message><source>Workflows (*.workflow)</source><translation>Arbeitsabläufe (*.workflow)</translation></message>
    <message><source>All files (*)</source><translation>Alle Dateien (*)</translation></message>
</context>
<context>
    <name>EditHistory</name>
    <message><source>Edit</source><translation>Bearbeiten</translation></message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Save</source><translation>Sichern</translation></message>
    <message><source>Discard</source><translation>Verwerfen</translation></message>
    <message><source>Cancel</source><translation>Abbrechen</translation></message>
</context>
</TS>
