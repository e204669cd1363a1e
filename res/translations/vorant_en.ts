<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>HeapDescription</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message numerus="yes">
        <source>%n деревьев</source>
        <translation>
            <numerusform>%n tree</numerusform>
            <numerusform>%n trees</numerusform>
        </translation>
    </message>
    <message>
        <source>порядок %1</source>
        <translation>order %1</translation>
    </message>
    <message>
        <source>порядки %1</source>
        <translation>orders %1</translation>
    </message>
    <message>
        <source>корень %1</source>
        <translation>root %1</translation>
    </message>
    <message>
        <source>корни %1</source>
        <translation>roots %1</translation>
    </message>
    <message>
        <source>%1, %2; %3; минимум %4</source>
        <translation>%1, %2; %3; minimum %4</translation>
    </message>
    <message>
        <source>Куча пуста</source>
        <translation>The heap is empty</translation>
    </message>
    <message numerus="yes">
        <source>Куча из %n узлов: %1</source>
        <translation>
            <numerusform>A heap of %n node: %1</numerusform>
            <numerusform>A heap of %n nodes: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1; вторая куча из %n узлов: %2</source>
        <translation>
            <numerusform>%1; a second heap of %n node: %2</numerusform>
            <numerusform>%1; a second heap of %n nodes: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
</context>
<context>
    <name>Templates</name>
    <message>
        <source>Визуализатор операций с биномиальными кучами</source>
        <translation>Binomial Heap Visualiser</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Рисунок кучи</source>
        <translation>Heap picture</translation>
    </message>
    <message>
        <source>Операция</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Операции</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>Задержка, мс</source>
        <translation>Delay, ms</translation>
    </message>
    <message>
        <source>Следующий шаг</source>
        <translation>Next step</translation>
    </message>
    <message>
        <source>Авто</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Применить задержку</source>
        <translation>Apply delay</translation>
    </message>
    <message>
        <source>Число узлов</source>
        <translation>Number of nodes</translation>
    </message>
    <message>
        <source>Задержка</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Создание кучи</source>
        <translation>Create heap</translation>
    </message>
    <message>
        <source>Начать операцию</source>
        <translation>Start operation</translation>
    </message>
    <message>
        <source>Управление визуализацией</source>
        <translation>Visualisation control</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Поиск минимума</source>
        <translation>Find minimum</translation>
    </message>
    <message>
        <source>Удаление минимума</source>
        <translation>Delete minimum</translation>
    </message>
    <message>
        <source>Вставка элемента</source>
        <translation>Insert element</translation>
    </message>
    <message>
        <source>Объединение куч</source>
        <translation>Union of heaps</translation>
    </message>
    <message>
        <source>Превышение размера кучи</source>
        <translation>Heap too large</translation>
    </message>
    <message>
        <source>Значок программы</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>Внимание! Из-за ограниченности размера окна добавление элемента в кучу невозможно.</source>
        <translation>Warning! The window is too small to hold another element of the heap.</translation>
    </message>
    <message>
        <source>Ошибка удаления</source>
        <translation>Cannot delete</translation>
    </message>
    <message>
        <source>Внимание! Невозможно удалить элемент из пустой кучи.</source>
        <translation>Warning! An element cannot be deleted from an empty heap.</translation>
    </message>
    <message>
        <source>Визуализатор операций с биномиальной кучей. Версия 1.1</source>
        <translation>Binomial Heap Visualiser. Version 1.1</translation>
    </message>
    <message>
        <source>Эта процедура ищет вершину с минимальным ключом в биномиальной куче. При этом рассматриваются только вершины деревьев, а не все элементы кучи.</source>
        <translation>This procedure finds the node with the smallest key in the binomial heap. Only the roots of the trees are examined, not every element of the heap.</translation>
    </message>
    <message>
        <source>Эта процедура разделяется на три этапа: <byte value="xd"/>     1. Поиск минимума.<byte value="xd"/>     2. Собственно удаление минимума, в результате которого получаются две кучи.<byte value="xd"/>     3. Объединение получившихся куч.</source>
        <translation>This procedure has three stages: <byte value="xd"/>     1. Finding the minimum.<byte value="xd"/>     2. Deleting the minimum itself, which leaves two heaps.<byte value="xd"/>     3. Uniting the two heaps.</translation>
    </message>
    <message>
        <source>Схема удаления минимума</source>
        <translation>Diagram of deleting the minimum</translation>
    </message>
    <message>
        <source>Эта операция объединяет данную кучу со случайной кучей, состоящей из одного элемента.</source>
        <translation>This operation unites the heap with a random heap of a single element.</translation>
    </message>
    <message>
        <source>Эта процедура создаёт две случайные кучи и объединяет их, в результате чего образуется новая куча, состоящая из двух наборов деревьев исходных куч.</source>
        <translation>This procedure creates two random heaps and unites them into a new heap made up of the trees of both original heaps.</translation>
    </message>
    <message>
        <source>Схема объединения куч</source>
        <translation>Diagram of the union of heaps</translation>
    </message>
    <message>
        <source>Удаление минимума заключается в вырезании вершины дерева. При этом дерево распадается на набор деревьев, которые образуют вторую кучу. Далее получившиеся кучи объединяются.</source>
        <translation>Deleting the minimum means cutting out the root of a tree. The tree falls apart into a set of trees, which form a second heap. The two heaps are then united.</translation>
    </message>
    <message>
        <source> Далее в получившейся куче деревья с одинаковыми степенями вершин склеиваются в одно до тех пор, пока таких деревьев не останется.</source>
        <translation> Then, in the resulting heap, trees whose roots have the same degree are linked in pairs until no two such trees remain.</translation>
    </message>
</context>
<context>
    <name>WindowMenu</name>
    <message>
        <source>&amp;Закрыть	Alt+F4</source>
        <translation>&amp;Close	Alt+F4</translation>
    </message>
</context>
</TS>
