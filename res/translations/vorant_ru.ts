<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>HeapDescription</name>
    <message numerus="yes">
        <source>%n деревьев</source>
        <translation>
            <numerusform>%n дерево</numerusform>
            <numerusform>%n дерева</numerusform>
            <numerusform>%n деревьев</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Куча из %n узлов: %1</source>
        <translation>
            <numerusform>Куча из %n узла: %1</numerusform>
            <numerusform>Куча из %n узлов: %1</numerusform>
            <numerusform>Куча из %n узлов: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1; вторая куча из %n узлов: %2</source>
        <translation>
            <numerusform>%1; вторая куча из %n узла: %2</numerusform>
            <numerusform>%1; вторая куча из %n узлов: %2</numerusform>
            <numerusform>%1; вторая куча из %n узлов: %2</numerusform>
        </translation>
    </message>
</context>
</TS>
