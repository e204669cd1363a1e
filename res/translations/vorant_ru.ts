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
<context>
    <name>Narrator</name>
    <message numerus="yes">
        <source>из %n узлов</source>
        <translation>
            <numerusform>из %n узла</numerusform>
            <numerusform>из %n узлов</numerusform>
            <numerusform>из %n узлов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Корень %1 — минимум кучи; он удалён, его %n поддеревьев образуют вторую кучу (внизу).</source>
        <translation>
            <numerusform>Корень %1 — минимум кучи; он удалён, его %n поддерево образует вторую кучу (внизу).</numerusform>
            <numerusform>Корень %1 — минимум кучи; он удалён, его %n поддерева образуют вторую кучу (внизу).</numerusform>
            <numerusform>Корень %1 — минимум кучи; он удалён, его %n поддеревьев образуют вторую кучу (внизу).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Новый узел вставлен в список корней как дерево степени 0; теперь в списке %n деревьев.</source>
        <translation>
            <numerusform>Новый узел вставлен в список корней как дерево степени 0; теперь в списке %n дерево.</numerusform>
            <numerusform>Новый узел вставлен в список корней как дерево степени 0; теперь в списке %n дерева.</numerusform>
            <numerusform>Новый узел вставлен в список корней как дерево степени 0; теперь в списке %n деревьев.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Списки корней слиты по возрастанию степеней; теперь в списке %n деревьев.</source>
        <translation>
            <numerusform>Списки корней слиты по возрастанию степеней; теперь в списке %n дерево.</numerusform>
            <numerusform>Списки корней слиты по возрастанию степеней; теперь в списке %n дерева.</numerusform>
            <numerusform>Списки корней слиты по возрастанию степеней; теперь в списке %n деревьев.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Вставить нельзя: в куче уже %n узлов, больше не помещается.</source>
        <translation>
            <numerusform>Вставить нельзя: в куче уже %n узел, больше не помещается.</numerusform>
            <numerusform>Вставить нельзя: в куче уже %n узла, больше не помещается.</numerusform>
            <numerusform>Вставить нельзя: в куче уже %n узлов, больше не помещается.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Итог: в куче %n узлов, минимум %1.</source>
        <translation>
            <numerusform>Итог: в куче %n узел, минимум %1.</numerusform>
            <numerusform>Итог: в куче %n узла, минимум %1.</numerusform>
            <numerusform>Итог: в куче %n узлов, минимум %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>↶ Назад на %n шагов: снова начальная картина.</source>
        <translation>
            <numerusform>↶ Назад на %n шаг: снова начальная картина.</numerusform>
            <numerusform>↶ Назад на %n шага: снова начальная картина.</numerusform>
            <numerusform>↶ Назад на %n шагов: снова начальная картина.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>↶ Назад на %n шагов: снова картина шага %1 из %2.</source>
        <translation>
            <numerusform>↶ Назад на %n шаг: снова картина шага %1 из %2.</numerusform>
            <numerusform>↶ Назад на %n шага: снова картина шага %1 из %2.</numerusform>
            <numerusform>↶ Назад на %n шагов: снова картина шага %1 из %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>↶ Назад на %n шагов: снова картина шага %1.</source>
        <translation>
            <numerusform>↶ Назад на %n шаг: снова картина шага %1.</numerusform>
            <numerusform>↶ Назад на %n шага: снова картина шага %1.</numerusform>
            <numerusform>↶ Назад на %n шагов: снова картина шага %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>↷ Вперёд на %n шагов: картина шага %1 из %2.</source>
        <translation>
            <numerusform>↷ Вперёд на %n шаг: картина шага %1 из %2.</numerusform>
            <numerusform>↷ Вперёд на %n шага: картина шага %1 из %2.</numerusform>
            <numerusform>↷ Вперёд на %n шагов: картина шага %1 из %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StepLog</name>
    <message numerus="yes">
        <source>Показаны последние %n операций; более ранние удалены.</source>
        <translation>
            <numerusform>Показана последняя %n операция; более ранние удалены.</numerusform>
            <numerusform>Показаны последние %n операции; более ранние удалены.</numerusform>
            <numerusform>Показаны последние %n операций; более ранние удалены.</numerusform>
        </translation>
    </message>
</context>
</TS>
