<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EditorWindow</name>
    <message><source>Results</source><translation>Ergebnisse</translation></message>
    <message><source>&amp;File</source><translation>&amp;Datei</translation></message>
    <message><source>&amp;Save</source><translation>&amp;Sichern</translation></message>
    <message><source>&amp;Revert</source><translation>&amp;Zurücksetzen</translation></message>
    <message><source>&amp;Quit</source><translation>&amp;Beenden</translation></message>
    <message><source>&amp;Edit</source><translation>&amp;Bearbeiten</translation></message>
    <message><source>&amp;Workflow</source><translation>&amp;Arbeitsablauf</translation></message>
    <message><source>&amp;Run</source><translation>&amp;Ausführen</translation></message>
    <message><source>&amp;Add Selected Action</source><translation>Gewählte Aktion &amp;hinzufügen</translation></message>
    <message><source>Add to Workflow</source><translation>Zum Arbeitsablauf hinzufügen</translation></message>
    <message><source>Actions</source><translation>Aktionen</translation></message>
    <message><source>Remove</source><translation>Entfernen</translation></message>
    <message><source>Add Action</source><translation>Aktion hinzufügen</translation></message>
    <message><source>Remove Action</source><translation>Aktion entfernen</translation></message>
    <message><source>Untitled</source><translation>Ohne Titel</translation></message>
    <message><source>Pipeworks</source><translation>Pipeworks</translation></message>
    <message><source>Revert “%1” to the version saved on disk?</source><translation>„%1“ auf die gesicherte Fassung zurücksetzen?</translation></message>
    <message><source>The changes made since it was saved are lost.</source><translation>Die Änderungen seit dem letzten Sichern gehen verloren.</translation></message>
    <message><source>Save the changes to “%1” before closing?</source><translation>Die Änderungen an „%1“ vor dem Schließen sichern?</translation></message>
    <message><source>If you don't save them, they are lost.</source><translation>Ohne Sichern gehen sie verloren.</translation></message>
    <message><source>This workflow has no actions yet. Add one from the Actions list: select it and press Add to Workflow, or double-click it.</source><translation>Dieser Arbeitsablauf hat noch keine Aktionen. Fügen Sie eine aus der Liste „Aktionen“ hinzu: auswählen und „Zum Arbeitsablauf hinzufügen“ drücken oder doppelklicken.</translation></message>
    <message><source>&amp;New</source><translation>&amp;Neu</translation></message>
    <message><source>&amp;Open…</source><translation>Ö&amp;ffnen …</translation></message>
    <message><source>Open Rece&amp;nt</source><translation>&amp;Zuletzt geöffnet</translation></message>
    <message><source>Save &amp;As…</source><translation>Sichern &amp;unter …</translation></message>
    <message><source>&amp;Clear Menu</source><translation>Menü &amp;leeren</translation></message>
    <message><source>Save the changes to “%1” before opening another workflow?</source><translation>Die Änderungen an „%1“ sichern, bevor ein anderer Arbeitsablauf geöffnet wird?</translation></message>
    <message><source>Save the changes to “%1” before starting a new workflow?</source><translation>Die Änderungen an „%1“ sichern, bevor ein neuer Arbeitsablauf begonnen wird?</translation></message>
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
    <message><source>Resize</source><translation>Größe ändern</translation></message>
    <message><source>Lock</source><translation>Sperren</translation></message>
    <message><source>Edit</source><translation>Bearbeiten</translation></message>
</context>
<context>
    <name>QUndoStack</name>
    <message><source>Undo %1</source><translation>Rückgängig: %1</translation></message>
    <message><source>Redo %1</source><translation>Wiederholen: %1</translation></message>
    <message><source>Undo</source><comment>Default text for undo action</comment><translation>Rückgängig</translation></message>
    <message><source>Redo</source><comment>Default text for redo action</comment><translation>Wiederholen</translation></message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Save</source><translation>Sichern</translation></message>
    <message><source>Discard</source><translation>Verwerfen</translation></message>
    <message><source>Cancel</source><translation>Abbrechen</translation></message>
</context>
</TS>
