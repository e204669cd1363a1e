<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AlgorithmPanel</name>
    <message>
        <source>Операции (ни одна не выполняется): их общий план</source>
        <translation>Operations (none is running): their outlines</translation>
    </message>
    <message>
        <source>%1: начальная картина (шаг 0 из %2)</source>
        <translation>%1: starting picture (step 0 of %2)</translation>
    </message>
    <message>
        <source>%1: шаг %2 из %3</source>
        <translation>%1: step %2 of %3</translation>
    </message>
    <message>
        <source>%1: начальная картина</source>
        <translation>%1: starting picture</translation>
    </message>
    <message>
        <source>%1: шаг %2</source>
        <translation>%1: step %2</translation>
    </message>
    <message>
        <source>Граница: не больше ⌊log₂ n⌋ + 1 корней; n = %1, ⌊log₂ %1⌋ + 1 = %2</source>
        <translation>Bound: at most ⌊log₂ n⌋ + 1 roots; n = %1, ⌊log₂ %1⌋ + 1 = %2</translation>
    </message>
    <message>
        <source>Деревьев в куче (Φ): %1</source>
        <translation>Trees in the heap (Φ): %1</translation>
    </message>
    <message>
        <source>Этот шаг: сравнений ключей %1, связываний %2</source>
        <translation>This step: key comparisons %1, links %2</translation>
    </message>
    <message>
        <source>Операция: до сих пор сравнений ключей %1, связываний %2</source>
        <translation>Operation so far: key comparisons %1, links %2</translation>
    </message>
    <message>
        <source>Деревьев (Φ): до операции %1, сейчас %2</source>
        <translation>Trees (Φ): before the operation %1, now %2</translation>
    </message>
    <message>
        <source>Операция: до сих пор сравнений ключей %1 из %2, связываний %3 из %4</source>
        <translation>Operation so far: key comparisons %1 of %2, links %3 of %4</translation>
    </message>
    <message>
        <source>Деревьев (Φ): до операции %1, сейчас %2, в итоге %3</source>
        <translation>Trees (Φ): before the operation %1, now %2, at the end %3</translation>
    </message>
    <message>
        <source>Вставка в кучу из n = %1 (%2 в двоичной записи): связываний столько, сколько единиц в конце, %3</source>
        <translation>Insertion into n = %1 nodes (%2 in binary): as many links as trailing ones, %3</translation>
    </message>
    <message>
        <source>Амортизированная стоимость: %1 + (%2 − %3) = %4</source>
        <translation>Amortised cost: %1 + (%2 − %3) = %4</translation>
    </message>
</context>
<context>
    <name>AlgorithmWindow</name>
    <message>
        <source>Алгоритм</source>
        <translation>Algorithm</translation>
    </message>
    <message>
        <source>Двоичная запись</source>
        <translation>Binary form</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Costs</translation>
    </message>
</context>
<context>
    <name>BinaryForm</name>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>ни одного дерева</source>
        <translation>no tree</translation>
    </message>
    <message>
        <source>одно дерево степени %1</source>
        <translation>one tree of degree %1</translation>
    </message>
    <message>
        <source>деревья степеней %1</source>
        <translation>trees of degree %1</translation>
    </message>
    <message>
        <source>степени</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>переносы = связывания: %1</source>
        <translation>carries = links: %1</translation>
    </message>
    <message>
        <source>%1: корней нет</source>
        <translation>%1: no roots</translation>
    </message>
    <message>
        <source>%1: один корень, степени %2</source>
        <translation>%1: one root, of degree %2</translation>
    </message>
    <message>
        <source>%1: корни степеней %2</source>
        <translation>%1: roots of degree %2</translation>
    </message>
    <message>
        <source>%1 — H</source>
        <translation>%1 — H</translation>
    </message>
    <message>
        <source>%1 — новый узел</source>
        <translation>%1 — the new node</translation>
    </message>
    <message>
        <source>%1 — H′</source>
        <translation>%1 — H′</translation>
    </message>
    <message>
        <source>%1 — H без удалённого корня</source>
        <translation>%1 — H without the removed root</translation>
    </message>
    <message>
        <source>%1 = 2%2 − 1 — H′, его дети</source>
        <translation>%1 = 2%2 − 1 — H′, its children</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Показывает биномиальную кучу и анимирует её операции по одному видимому шагу.</source>
        <translation>Shows a binomial heap and animates its operations one visible step at a time.</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию и выйти.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>Задать начальное число N случайных чисел (от 0 до 4294967295) вместо часов: одно и то же N даёт одни и те же кучи.</source>
        <translation>Seed the random numbers with N (0 to 4294967295) instead of the clock: the same N gives the same heaps.</translation>
    </message>
    <message>
        <source>Начать с кучи, построенной вставкой этих ключей (от -99 до 99, через пробел), а не со случайной.</source>
        <translation>Start with the heap built by inserting these keys (-99 to 99, separated by spaces) instead of a random one.</translation>
    </message>
    <message>
        <source>Число узлов первой случайной кучи, от 1 до 16 (по умолчанию 10).</source>
        <translation>Node count of the first random heap, 1 to 16 (default 10).</translation>
    </message>
    <message>
        <source>Язык интерфейса: ru или en (по умолчанию — язык системы).</source>
        <translation>Language of the user interface: ru or en (default: the system&apos;s).</translation>
    </message>
    <message>
        <source>Записать рисунки каждого шага операции в DIR и выйти, без окна.</source>
        <translation>Write the pictures of every step of an operation into DIR and exit, without a window.</translation>
    </message>
    <message>
        <source>Операция для экспорта (нужна с --export): find-min, delete-min, insert, union, decrease-key или delete.</source>
        <translation>The operation to export (needed with --export): find-min, delete-min, insert, union, decrease-key or delete.</translation>
    </message>
    <message>
        <source>Узел, с которым работает decrease-key или delete, по его ключу (от -99 до 99). При повторяющихся ключах — первый узел в том порядке, в каком рисунок обходит кучу: корни слева направо, каждое дерево в глубину, дети слева направо.</source>
        <translation>The node that decrease-key or delete works on, given by its key (-99 to 99). With repeated keys the first node in the order the picture walks the heap: roots left to right, each tree depth first, children left to right.</translation>
    </message>
    <message>
        <source>Новый ключ для decrease-key: от -99 до 99 и меньше ключа узла.</source>
        <translation>The new key for decrease-key: -99 to 99 and smaller than the node&apos;s key.</translation>
    </message>
    <message>
        <source>Масштаб экспортируемых рисунков, от 0,5 до 4 (по умолчанию 1).</source>
        <translation>Scale of the exported pictures, 0.5 to 4 (default 1).</translation>
    </message>
    <message>
        <source>Разрешить экспорту заменить прежний экспорт в DIR: его рисунки и страницу, больше ничего.</source>
        <translation>Let the export replace an earlier export in DIR: its pictures and page, nothing else.</translation>
    </message>
    <message>
        <source>не открыть экран: задайте DISPLAY или WAYLAND_DISPLAY либо запустите с QT_QPA_PLATFORM=offscreen</source>
        <translation>cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or run with QT_QPA_PLATFORM=offscreen</translation>
    </message>
    <message>
        <source>не запустить платформу экрана «%1» (см. -platform и QT_QPA_PLATFORM)</source>
        <translation>cannot start the display platform &quot;%1&quot; (see -platform and QT_QPA_PLATFORM)</translation>
    </message>
    <message>
        <source>«%1» — не обычный файл: настройки не читаются и не сохраняются, окно открыто с настройками по умолчанию</source>
        <translation>&quot;%1&quot; is not a regular file: the settings are neither read nor saved, the window opens with the defaults</translation>
    </message>
    <message>
        <source>%1=«%2» — не положительное число: масштаб оставлен 1</source>
        <translation>%1=&quot;%2&quot; is not a positive number: the scale stays 1</translation>
    </message>
    <message>
        <source>%1=«%2»: окно не помещается на экран, масштаб оставлен 1</source>
        <translation>%1=&quot;%2&quot;: the window does not fit the screen, the scale stays 1</translation>
    </message>
    <message>
        <source>неизвестный параметр %1%2 (см. vorant --help)</source>
        <translation>unknown option %1%2 (see vorant --help)</translation>
    </message>
    <message>
        <source>нет значения после «%1»</source>
        <translation>missing value after &apos;%1&apos;</translation>
    </message>
    <message>
        <source>лишний аргумент «%1» (см. vorant --help)</source>
        <translation>unexpected argument &quot;%1&quot; (see vorant --help)</translation>
    </message>
    <message>
        <source>--seed — целое число от 0 до 4294967295 (получено «%1»)</source>
        <translation>--seed must be a whole number from 0 to 4294967295 (got &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>--count — целое число от %1 до %2 (получено «%3»)</source>
        <translation>--count must be a whole number from %1 to %2 (got &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>--lang — ru или en (получено «%1»)</source>
        <translation>--lang must be ru or en (got &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>%1 действует только вместе с --export DIR</source>
        <translation>%1 only goes with --export DIR</translation>
    </message>
    <message>
        <source>--export требует папку</source>
        <translation>--export needs a directory</translation>
    </message>
    <message>
        <source>--scale — число от 0,5 до 4 (получено «%1»)</source>
        <translation>--scale must be a number from 0.5 to 4 (got &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>--export требует --operation find-min, delete-min, insert, union, decrease-key или delete</source>
        <translation>--export needs --operation find-min, delete-min, insert, union, decrease-key or delete</translation>
    </message>
    <message>
        <source>--operation — find-min, delete-min, insert, union, decrease-key или delete (получено «%1»)</source>
        <translation>--operation must be find-min, delete-min, insert, union, decrease-key or delete (got &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>--operation %1 требует %2 KEY</source>
        <translation>--operation %1 needs %2 KEY</translation>
    </message>
    <message>
        <source>decrease-key или delete</source>
        <translation>decrease-key or delete</translation>
    </message>
    <message>
        <source>%1 действует только с --operation %2</source>
        <translation>%1 only goes with --operation %2</translation>
    </message>
    <message>
        <source>%1 — целое число от %2 до %3 (получено «%4»)</source>
        <translation>%1 must be a whole number from %2 to %3 (got &quot;%4&quot;)</translation>
    </message>
    <message>
        <source>--to %1 не меньше ключа узла --node %2</source>
        <translation>--to %1 is not smaller than the node&apos;s key --node %2</translation>
    </message>
    <message>
        <source>--node %1: в куче нет узла с этим ключом (ключи: %2)</source>
        <translation>--node %1: no node in the heap has this key (keys: %2)</translation>
    </message>
    <message>
        <source>%1 не принимает значения (получено «%2»)</source>
        <translation>%1 takes no value (got &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>не удалось вывести справку в стандартный вывод</source>
        <translation>cannot write the help to the standard output</translation>
    </message>
    <message>
        <source>не удалось вывести версию в стандартный вывод</source>
        <translation>cannot write the version to the standard output</translation>
    </message>
    <message>
        <source>--scale — число от 0,5 до 4 с десятичной точкой, а не запятой (получено «%1»)</source>
        <translation>--scale must be a number from 0.5 to 4 written with a decimal point, not a comma (got &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>Вторая куча объединения: ключи (от -99 до 99, через пробел); только с --keys, вместе не больше 16 ключей.</source>
        <translation>The second heap of a union: keys (-99 to 99, separated by spaces); only with --keys, at most 16 keys together.</translation>
    </message>
    <message>
        <source>Записать рисунки каждой сцены урока FILE (с --export DIR, вместо --operation).</source>
        <translation>Write the pictures of every scene of the lesson FILE (with --export DIR, instead of --operation).</translation>
    </message>
    <message>
        <source>Файл урока (.vorant), который откроется в окне.</source>
        <translation>A lesson file (.vorant) to open in the window.</translation>
    </message>
    <message>
        <source>файл урока «%1» не открыть вместе с --export: для экспорта урока есть --lesson FILE</source>
        <translation>cannot open the lesson file &quot;%1&quot; with --export: to export a lesson use --lesson FILE</translation>
    </message>
    <message>
        <source>файл урока «%1» не открыть вместе с %2: кучи задаёт урок</source>
        <translation>cannot open the lesson file &quot;%1&quot; with %2: the lesson gives the heaps</translation>
    </message>
    <message>
        <source>--second требует --keys: первую кучу объединения</source>
        <translation>--second needs --keys: the first heap of the union</translation>
    </message>
    <message>
        <source>--keys и --second вместе — %1 ключей, а в объединении не больше %2 узлов</source>
        <translation>--keys and --second together are %1 keys, but a union holds at most %2 nodes</translation>
    </message>
    <message>
        <source>--lesson нельзя вместе с %1: операции и кучи задаёт урок</source>
        <translation>--lesson does not go with %1: the lesson gives the operations and heaps</translation>
    </message>
    <message>
        <source>--lesson требует файл урока</source>
        <translation>--lesson needs a lesson file</translation>
    </message>
    <message>
        <source>--second действует только с --operation union</source>
        <translation>--second only goes with --operation union</translation>
    </message>
    <message>
        <source>Что экспортировать, через запятую: png и svg — рисунки шагов, pdf — раздаточный материал handout.pdf, html — веб-проигрыватель (по умолчанию png).</source>
        <translation>What to export, comma-separated: png and svg, the step pictures; pdf, the handout handout.pdf; html, the web player (default png).</translation>
    </message>
    <message>
        <source>Открыть окно в режиме лекции: во весь экран для проектора (F5 или Esc — обычное окно).</source>
        <translation>Open the window in the lecture view: full screen for a projector (F5 or Esc returns to the ordinary window).</translation>
    </message>
    <message>
        <source>--format — png, svg, pdf или html через запятую (получено «%1»)</source>
        <translation>--format must be png, svg, pdf or html, separated by commas (got &quot;%1&quot;)</translation>
    </message>
</context>
<context>
    <name>CostChart</name>
    <message>
        <source>n = %1</source>
        <translation>n = %1</translation>
    </message>
    <message>
        <source>сравнения</source>
        <translation>comparisons</translation>
    </message>
    <message>
        <source>связывания</source>
        <translation>links</translation>
    </message>
    <message>
        <source>Φ — деревья до и после</source>
        <translation>Φ — trees before and after</translation>
    </message>
    <message>
        <source>связывания подряд идущих вставок</source>
        <translation>links of consecutive insertions</translation>
    </message>
    <message>
        <source>n — число этих вставок</source>
        <translation>n — the number of those insertions</translation>
    </message>
    <message>
        <source>Ещё ни одна операция не закончилась.</source>
        <translation>No operation has ended yet.</translation>
    </message>
    <message>
        <source>Стоимость операций</source>
        <translation>Operation costs</translation>
    </message>
</context>
<context>
    <name>CostChartWindow</name>
    <message>
        <source>Стоимость операций</source>
        <translation>Operation costs</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation>Could not save the file %1: %2</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Копировать рисунок</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
</context>
<context>
    <name>Examples</name>
    <message>
        <source>Одно дерево степени 4</source>
        <translation>One tree of degree 4</translation>
    </message>
    <message>
        <source>Удаление минимума: связывания на всех степенях</source>
        <translation>Delete minimum: a link at every degree</translation>
    </message>
    <message>
        <source>Объединение 7 + 9: перенос через все степени</source>
        <translation>Union 7 + 9: a carry through every degree</translation>
    </message>
    <message>
        <source>Объединение 7 + 7: три дерева одной степени</source>
        <translation>Union 7 + 7: three trees of the same degree</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>рисунок не удалось нарисовать</source>
        <translation>the picture could not be drawn</translation>
    </message>
    <message>
        <source>Обозначения</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>%1: имя не в кодировке UTF-8</source>
        <translation>%1: the name is not valid UTF-8</translation>
    </message>
    <message>
        <source>%1 — не папка</source>
        <translation>%1 is not a directory</translation>
    </message>
    <message>
        <source>%1: «..» после имени, которого нет</source>
        <translation>%1: &quot;..&quot; follows a name that does not exist</translation>
    </message>
    <message>
        <source>%1 — символьная ссылка в никуда</source>
        <translation>%1 is a symbolic link to nothing</translation>
    </message>
    <message>
        <source>%1 написан не Vorant: --force заменяет только страницу своего экспорта</source>
        <translation>%1 was not written by vorant: --force replaces only the page of its own export</translation>
    </message>
    <message>
        <source>%1 — не файл рисунка, его не заменить</source>
        <translation>%1 is not a picture file and cannot be replaced</translation>
    </message>
    <message>
        <source>%1 не пуста (--force заменяет рисунки и страницу прежнего экспорта)</source>
        <translation>%1 is not empty (--force replaces the pictures and page of an earlier export)</translation>
    </message>
    <message>
        <source>%1: не удалось создать папку</source>
        <translation>%1: cannot create the directory</translation>
    </message>
    <message>
        <source>появился во время экспорта; ничего не записано</source>
        <translation>appeared during the export; nothing was written</translation>
    </message>
    <message>
        <source>эта файловая система не даёт положить файл, не рискуя заменить другой</source>
        <translation>this file system cannot put a file in place without the risk of replacing another</translation>
    </message>
    <message>
        <source>во время экспорта заменён чужим файлом; ничего не записано</source>
        <translation>was replaced by another file during the export; nothing was written</translation>
    </message>
    <message>
        <source>%1: в эту папку уже пишет другой экспорт; ничего не записано</source>
        <translation>%1: another export is writing into this folder; nothing written</translation>
    </message>
    <message>
        <source>%1 не из прежнего экспорта (его не перечисляет страница Vorant): --force заменяет только файлы прежнего экспорта</source>
        <translation>%1 is not from an earlier export (no page of vorant lists it): --force replaces only the files of an earlier export</translation>
    </message>
    <message>
        <source>%1: прерванный экспорт оставил рисунки двух экспортов вперемешку (%2); --force заменяет их все</source>
        <translation>%1: an interrupted export left the pictures of two exports mixed (%2); --force replaces them all</translation>
    </message>
    <message>
        <source>Сравнений ключей: %1, связываний: %2, деревьев: %3</source>
        <translation>Key comparisons: %1, links: %2, trees: %3</translation>
    </message>
    <message>
        <source>Всего: сравнений ключей: %1, связываний: %2; деревьев до операции: %3, после: %4</source>
        <translation>In all: key comparisons: %1, links: %2; trees before the operation: %3, after it: %4</translation>
    </message>
    <message>
        <source>Учётная стоимость: фактическая %1 + деревьев после %2 − деревьев до %3 = %4</source>
        <translation>Amortised cost: actual %1 + trees after %2 − trees before %3 = %4</translation>
    </message>
    <message>
        <source>Стоимость шагов: таблица %1</source>
        <translation>The steps&apos; costs: table %1</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Для печати: %1</source>
        <translation>For print: %1</translation>
    </message>
    <message>
        <source>PDF не удалось нарисовать</source>
        <translation>the PDF could not be drawn</translation>
    </message>
    <message>
        <source>Шаги по одному в браузере: %1</source>
        <translation>The steps one by one in a browser: %1</translation>
    </message>
</context>
<context>
    <name>HandoutActions</name>
    <message>
        <source>Не удалось напечатать шаги: принтер не принял страницу.</source>
        <translation>Could not print the steps: the printer did not take the page.</translation>
    </message>
    <message>
        <source>Шаги отправлены на печать.</source>
        <translation>The steps were sent to the printer.</translation>
    </message>
    <message>
        <source>PDF не удалось нарисовать</source>
        <translation>the PDF could not be drawn</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation>Could not save the file %1: %2</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
</context>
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
        <source>степень %1</source>
        <translation>degree %1</translation>
    </message>
    <message>
        <source>степени %1</source>
        <translation>degrees %1</translation>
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
    <name>InsertSeries</name>
    <message>
        <source>Серия вставок закончена.</source>
        <translation>The series of insertions has ended.</translation>
    </message>
    <message>
        <source>Серия вставок остановлена: в куче уже %1 узлов, больше не помещается.</source>
        <translation>The series of insertions stopped: the heap already holds %1 nodes, no more fit.</translation>
    </message>
</context>
<context>
    <name>InsertSeriesDialog</name>
    <message>
        <source>Вставлять по одному</source>
        <translation>Insert one by one</translation>
    </message>
    <message>
        <source>Ключи вставок:</source>
        <translation>Keys to insert:</translation>
    </message>
    <message>
        <source>&amp;свои:</source>
        <translation>&amp;own:</translation>
    </message>
    <message>
        <source>например, 5 3 8</source>
        <translation>for example, 5 3 8</translation>
    </message>
    <message>
        <source>&amp;1, 2, 3 …</source>
        <translation>&amp;1, 2, 3 …</translation>
    </message>
    <message>
        <source>сл&amp;учайные</source>
        <translation>&amp;random</translation>
    </message>
    <message>
        <source>С&amp;колько:</source>
        <translation>How &amp;many:</translation>
    </message>
    <message>
        <source>Начать с &amp;пустой кучи (иначе — с кучи на экране)</source>
        <translation>Start from an &amp;empty heap (otherwise from the heap shown)</translation>
    </message>
    <message>
        <source>Показывать каждую вставку («&amp;Авто»)</source>
        <translation>Show each insertion (&quot;&amp;Auto&quot;)</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Нет ключа: введите одно целое число от %1 до %2.</source>
        <translation>No key: enter one integer from %1 to %2.</translation>
    </message>
    <message>
        <source>Нет ни одного ключа: введите от %1 до %2 целых чисел от %3 до %4.</source>
        <translation>No keys: enter %1 to %2 integers from %3 to %4.</translation>
    </message>
    <message>
        <source>Слишком много ключей: %1; нужен один ключ — целое число от %2 до %3.</source>
        <translation>Too many keys: %1; enter one key, an integer from %2 to %3.</translation>
    </message>
    <message>
        <source>Слишком много ключей: %1; в куче не больше %2 узлов.</source>
        <translation>Too many keys: %1; a heap holds at most %2 nodes.</translation>
    </message>
    <message>
        <source>«%1» — не целое число; ключи — целые числа от %2 до %3.</source>
        <translation>&quot;%1&quot; is not an integer; keys are integers from %2 to %3.</translation>
    </message>
    <message>
        <source>«%1» вне диапазона: ключи — целые числа от %2 до %3.</source>
        <translation>&quot;%1&quot; is out of range: keys are integers from %2 to %3.</translation>
    </message>
    <message>
        <source>Слишком мало ключей: %1; нужно не меньше %2.</source>
        <translation>Too few keys: %1; at least %2 are needed.</translation>
    </message>
</context>
<context>
    <name>LecturePanel</name>
    <message>
        <source>Легенда</source>
        <translation>Legend</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>Узел с ключом; линия вниз ведёт к ребёнку, линия вдоль верхнего ряда — список корней.</source>
        <translation>A node with its key; a line down leads to a child, the line along the top row is the root list.</translation>
    </message>
    <message>
        <source>Красная заливка — наименьший корень, найденный просмотром (min); из равных — первый.</source>
        <translation>Red fill: the smallest root the scan has found (min); of equal keys the first.</translation>
    </message>
    <message>
        <source>Синяя рамка — корень, который просмотр сравнивает сейчас (x).</source>
        <translation>Blue outline: the root the scan compares now (x).</translation>
    </message>
    <message>
        <source>Нижний ряд — вторая куча H′: вставляемый узел, другая куча объединения или дети удалённого корня; она сливается с верхней.</source>
        <translation>Lower row: the second heap H′, the node to insert, the union&apos;s other heap or the removed root&apos;s children; it is merged into the upper one.</translation>
    </message>
    <message>
        <source>Метки при корнях (пока открыто это окно) — переменные псевдокода: min и x при просмотре, x и y = next(x) при связывании.</source>
        <translation>Labels beside roots (while this window is open): the pseudocode&apos;s variables, min and x in a scan, x and y = next(x) when linking.</translation>
    </message>
    <message>
        <source>Жёлтая заливка — уменьшенный ключ (x): он поднимается, пока ключ родителя больше.</source>
        <translation>Yellow fill: the decreased key (x); it rises while its parent&apos;s key is larger.</translation>
    </message>
    <message>
        <source>Голубая заливка и −∞ — удаляемый узел: его ключ меньше всех, он поднимается в корень и удаляется как минимум.</source>
        <translation>Cyan fill and −∞: the node being deleted; its key is smaller than every key, it rises to the root and is deleted as the minimum.</translation>
    </message>
    <message>
        <source>Зелёная пунктирная рамка — узел, до которого дошли клавиши со стрелками, когда выбирается узел (вопрос самопроверки, уменьшение ключа, удаление); Enter или пробел выбирают его.</source>
        <translation>Dashed green box: the node the arrow keys have reached while a node is being chosen (a self-check question, decrease-key, delete); Enter or Space chooses it.</translation>
    </message>
    <message>
        <source>Оранжевая рамка — корень, который вы уже выбрали для пары при самопроверке; выбор его ещё раз отменяет выбор.</source>
        <translation>Orange ring: a root you have already chosen for a pair in the self-check; choosing it again takes the choice back.</translation>
    </message>
</context>
<context>
    <name>Lesson</name>
    <message>
        <source>нет закрывающей скобки «)»</source>
        <translation>a closing bracket &quot;)&quot; is missing</translation>
    </message>
    <message>
        <source>лишняя закрывающая скобка «)»</source>
        <translation>a closing bracket &quot;)&quot; too many</translation>
    </message>
    <message>
        <source>после узла нужен пробел или скобка, а не «%1»</source>
        <translation>a node must be followed by a space or a bracket, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>перед «(» нужен ключ узла</source>
        <translation>a node&apos;s key must stand before &quot;(&quot;</translation>
    </message>
    <message>
        <source>больше %1 узлов</source>
        <translation>more than %1 nodes</translation>
    </message>
    <message>
        <source>узел %1 с детьми — не биномиальное дерево: у узла степени d ровно d детей, степеней от d − 1 до 0 по порядку</source>
        <translation>node %1 and its children are not a binomial tree: a node of degree d has exactly d children, of degrees d − 1 down to 0 in that order</translation>
    </message>
    <message>
        <source>ключ %1 меньше ключа родителя %2: порядок кучи нарушен</source>
        <translation>key %1 is smaller than its parent&apos;s key %2: the heap order is broken</translation>
    </message>
    <message>
        <source>степени корней должны расти слева направо: дерево степени %1 после дерева степени %2</source>
        <translation>the roots&apos; degrees must increase from left to right: a tree of degree %1 after a tree of degree %2</translation>
    </message>
    <message>
        <source>это не файл урока: первая строка должна быть «vorant-lesson %1»</source>
        <translation>this is not a lesson file: its first line must be &quot;vorant-lesson %1&quot;</translation>
    </message>
    <message>
        <source>урок записан в формате версии %1, а эта программа читает версию %2: нужна более новая программа</source>
        <translation>the lesson is written in version %1 of the format, and this program reads version %2: a newer program is needed</translation>
    </message>
    <message>
        <source>файл больше 1 МиБ (%1 байт): это не урок</source>
        <translation>the file is larger than 1 MiB (%1 bytes): it is not a lesson</translation>
    </message>
    <message>
        <source>строка не в кодировке UTF-8</source>
        <translation>the line is not valid UTF-8</translation>
    </message>
    <message>
        <source>в уроке нет ни одной сцены: сцена начинается строкой «[scene]»</source>
        <translation>the lesson has no scene: a scene starts with the line &quot;[scene]&quot;</translation>
    </message>
    <message>
        <source>первой сцене нужна куча: «keys», «heap» или «seed» и «count»</source>
        <translation>the first scene needs a heap: &quot;keys&quot;, &quot;heap&quot;, or &quot;seed&quot; and &quot;count&quot;</translation>
    </message>
    <message>
        <source>неизвестный раздел «%1»: сцена начинается строкой «[scene]»</source>
        <translation>unknown section &quot;%1&quot;: a scene starts with the line &quot;[scene]&quot;</translation>
    </message>
    <message>
        <source>больше %1 сцен в одном уроке</source>
        <translation>more than %1 scenes in one lesson</translation>
    </message>
    <message>
        <source>строку не прочитать: нужно «имя = значение», «[scene]» или комментарий с «#»</source>
        <translation>cannot read the line: write &quot;name = value&quot;, &quot;[scene]&quot; or a comment with &quot;#&quot;</translation>
    </message>
    <message>
        <source>неизвестное имя «%1»</source>
        <translation>unknown name &quot;%1&quot;</translation>
    </message>
    <message>
        <source>«%1» задаётся в сцене, после строки «[scene]»</source>
        <translation>&quot;%1&quot; belongs in a scene, after the line &quot;[scene]&quot;</translation>
    </message>
    <message>
        <source>«%1» уже задано в строке %2</source>
        <translation>&quot;%1&quot; is already given on line %2</translation>
    </message>
    <message>
        <source>«operation» — find-min, delete-min, insert, union, decrease-key или delete (получено «%1»)</source>
        <translation>&quot;operation&quot; must be find-min, delete-min, insert, union, decrease-key or delete (got &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>«practice» — on или off (получено «%1»)</source>
        <translation>&quot;practice&quot; must be on or off (got &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>вторая куча сцены уже задана в строке %1</source>
        <translation>the scene&apos;s second heap is already given on line %1</translation>
    </message>
    <message>
        <source>куча сцены уже задана в строке %1</source>
        <translation>the scene&apos;s heap is already given on line %1</translation>
    </message>
    <message>
        <source>«%1» — целое число от 0 до 4294967295 (получено «%2»)</source>
        <translation>&quot;%1&quot; must be a whole number from 0 to 4294967295 (got &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>«%1» — целое число от %2 до %3 (получено «%4»)</source>
        <translation>&quot;%1&quot; must be a whole number from %2 to %3 (got &quot;%4&quot;)</translation>
    </message>
    <message>
        <source>«%1» нужно только с operation = %2</source>
        <translation>&quot;%1&quot; is only for operation = %2</translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source>вставка в кучу из %1 узлов дала бы %2: в куче не больше %1 узлов</source>
        <translation>inserting into a heap of %1 nodes would make %2: a heap holds at most %1 nodes</translation>
    </message>
    <message>
        <source>в объединении %1 + %2 = %3 узлов, а можно не больше %4</source>
        <translation>the union has %1 + %2 = %3 nodes, but at most %4 are allowed</translation>
    </message>
    <message>
        <source>«%1» без «%2»: случайная куча задаётся обоими</source>
        <translation>&quot;%1&quot; without &quot;%2&quot;: a random heap needs both</translation>
    </message>
    <message>
        <source>для operation = %1 нужно «%2»</source>
        <translation>operation = %1 needs &quot;%2&quot;</translation>
    </message>
    <message>
        <source>«to» %1 не меньше ключа узла %2: ключ можно только уменьшить</source>
        <translation>&quot;to&quot; %1 is not smaller than the node&apos;s key %2: a key can only be decreased</translation>
    </message>
    <message>
        <source>это папка, а не файл урока</source>
        <translation>this is a folder, not a lesson file</translation>
    </message>
    <message>
        <source>файл не открыть: %1</source>
        <translation>cannot open the file: %1</translation>
    </message>
    <message>
        <source>файл не прочитать: %1</source>
        <translation>cannot read the file: %1</translation>
    </message>
    <message>
        <source>%1, строка %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>предыдущая сцена оставила пустую кучу: задайте сцене «keys», «heap» или «seed» и «count»</source>
        <translation>the scene before left an empty heap: give this scene &quot;keys&quot;, &quot;heap&quot;, or &quot;seed&quot; and &quot;count&quot;</translation>
    </message>
    <message>
        <source>«node» %1: в куче нет узла с этим ключом (ключи: %2)</source>
        <translation>&quot;node&quot; %1: no node in the heap has this key (keys: %2)</translation>
    </message>
    <message>
        <source>операцию сцены не начать на её куче</source>
        <translation>the scene&apos;s operation cannot start on its heap</translation>
    </message>
    <message>
        <source>нет ни одного узла: нужно, например, «7 1(3(8) 5)»</source>
        <translation>no node at all: write, for example, &quot;7 1(3(8) 5)&quot;</translation>
    </message>
</context>
<context>
    <name>LessonExport</name>
    <message>
        <source>Куча: %1.</source>
        <translation>Heap: %1.</translation>
    </message>
    <message>
        <source>Сцена %1</source>
        <translation>Scene %1</translation>
    </message>
    <message>
        <source>Сцена %1. %2</source>
        <translation>Scene %1. %2</translation>
    </message>
    <message>
        <source>Урок</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>Все рисунки сцены</source>
        <translation>All pictures of the scene</translation>
    </message>
    <message>
        <source>%1 не из прежнего экспорта урока (её не перечисляет страница Vorant): --force заменяет только папки сцен прежнего экспорта</source>
        <translation>%1 is not from an earlier lesson export (no page of vorant lists it): --force replaces only the scene folders of an earlier export</translation>
    </message>
    <message>
        <source>%1 — не папка сцены, её не заменить</source>
        <translation>%1 is not a scene folder and cannot be replaced</translation>
    </message>
    <message>
        <source>прервано</source>
        <translation>interrupted</translation>
    </message>
</context>
<context>
    <name>LessonPlayer</name>
    <message>
        <source>Уроки (*.vorant)</source>
        <translation>Lessons (*.vorant)</translation>
    </message>
    <message>
        <source>урок не открылся бы таким же</source>
        <translation>the lesson would not open again as it is</translation>
    </message>
    <message>
        <source>В уроке есть несохранённые изменения. Сохранить их?</source>
        <translation>The lesson has unsaved changes. Save them?</translation>
    </message>
    <message>
        <source>файл больше 1 МиБ (%1 байт): это не урок</source>
        <translation>the file is larger than 1 MiB (%1 bytes): it is not a lesson</translation>
    </message>
    <message>
        <source>Урок: %1, сцена %2 из %3: %4</source>
        <translation>Lesson: %1, scene %2 of %3: %4</translation>
    </message>
    <message>
        <source>Сцена %1 из %2: %3.</source>
        <translation>Scene %1 of %2: %3.</translation>
    </message>
    <message>
        <source>Сцена %1</source>
        <translation>Scene %1</translation>
    </message>
    <message>
        <source>В уроке не больше %1 сцен.</source>
        <translation>A lesson holds at most %1 scenes.</translation>
    </message>
    <message>
        <source>Эту сцену в урок не добавить: %1</source>
        <translation>This scene cannot be added to the lesson: %1</translation>
    </message>
    <message>
        <source>Не удалось сохранить урок %1: %2</source>
        <translation>Could not save the lesson %1: %2</translation>
    </message>
    <message>
        <source>Файл %1 уже есть. Заменить его?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>Сохранить урок как</source>
        <translation>Save lesson as</translation>
    </message>
    <message>
        <source>без названия</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>урок.vorant</source>
        <translation>lesson.vorant</translation>
    </message>
    <message>
        <source>урок называет узел его ключом, а ключ %1 есть и у узла раньше этого; выберите узел с ключом, которого нет у других</source>
        <translation>a lesson names a node by its key, and the key %1 also belongs to a node before this one; choose a node whose key no other node has</translation>
    </message>
</context>
<context>
    <name>LessonWindow</name>
    <message>
        <source>Урок</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>Сцены</source>
        <translation>Scenes</translation>
    </message>
    <message>
        <source>&amp;Показать</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>&amp;Добавить сцену</source>
        <translation>&amp;Add scene</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Выше</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>&amp;Ниже</source>
        <translation>Move do&amp;wn</translation>
    </message>
    <message>
        <source>&amp;Сохранить урок</source>
        <translation>&amp;Save lesson</translation>
    </message>
    <message>
        <source>Сохранить урок &amp;как…</source>
        <translation>Save lesson &amp;as…</translation>
    </message>
    <message>
        <source>&amp;Название урока:</source>
        <translation>&amp;Lesson title:</translation>
    </message>
    <message>
        <source>Название &amp;сцены:</source>
        <translation>S&amp;cene title:</translation>
    </message>
    <message>
        <source>&amp;Заметка:</source>
        <translation>&amp;Note:</translation>
    </message>
    <message>
        <source>(без названия)</source>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source>Урок — %1</source>
        <translation>Lesson — %1</translation>
    </message>
</context>
<context>
    <name>Narrator</name>
    <message numerus="yes">
        <source>из %n узлов</source>
        <translation>
            <numerusform>of %n node</numerusform>
            <numerusform>of %n nodes</numerusform>
        </translation>
    </message>
    <message>
        <source>поиск завершён</source>
        <translation>search complete</translation>
    </message>
    <message>
        <source>удаление завершено</source>
        <translation>deletion complete</translation>
    </message>
    <message>
        <source>вставка завершена</source>
        <translation>insertion complete</translation>
    </message>
    <message>
        <source>объединение завершено</source>
        <translation>union complete</translation>
    </message>
    <message>
        <source>Поиск минимума: куча пуста, просматривать нечего.</source>
        <translation>Find minimum: the heap is empty, there is nothing to scan.</translation>
    </message>
    <message>
        <source>Поиск минимума: корни просматриваются слева направо; первый корень %1 — пока минимум.</source>
        <translation>Find minimum: the roots are scanned from left to right; the first root, %1, is the minimum so far.</translation>
    </message>
    <message>
        <source>Удаление минимума: куча пуста.</source>
        <translation>Delete minimum: the heap is empty.</translation>
    </message>
    <message>
        <source>Удаление минимума: сначала ищется минимальный корень; первый корень %1 — пока минимум.</source>
        <translation>Delete minimum: first the smallest root is found; the first root, %1, is the minimum so far.</translation>
    </message>
    <message>
        <source>Вставка ключа %1: новый узел — куча из одного узла (внизу), она будет объединена с кучей.</source>
        <translation>Insert key %1: the new node is a heap of one node (below), which will be united with the heap.</translation>
    </message>
    <message>
        <source>Объединение: вверху куча %1, внизу — куча %2; их списки корней будут слиты, а деревья одинаковой степени связаны.</source>
        <translation>Union: a heap %1 above, a heap %2 below; their root lists will be merged and trees of equal degree linked.</translation>
    </message>
    <message>
        <source>Поиск минимума: корень %1 меньше текущего минимума %2 — теперь минимум %1.</source>
        <translation>Find minimum: root %1 is less than the current minimum %2, so %1 is now the minimum.</translation>
    </message>
    <message>
        <source>Корень %1 не меньше минимума %2: минимум не меняется.</source>
        <translation>Root %1 is not less than the minimum %2: the minimum stays the same.</translation>
    </message>
    <message>
        <source>Куча пуста: минимума нет; %1.</source>
        <translation>The heap is empty: there is no minimum; %1.</translation>
    </message>
    <message>
        <source>Все корни просмотрены: минимум кучи %1; %2.</source>
        <translation>All roots scanned: the minimum of the heap is %1; %2.</translation>
    </message>
    <message>
        <source>Все корни просмотрены: минимум %1; этот корень будет удалён.</source>
        <translation>All roots scanned: the minimum is %1; this root will be cut.</translation>
    </message>
    <message>
        <source>Корень %1 — минимум кучи; он удалён, поддеревьев у него не было: %2.</source>
        <translation>Root %1, the minimum of the heap, is cut; it had no subtrees: %2.</translation>
    </message>
    <message>
        <source>Корень %1 — минимум кучи; он удалён, поддеревьев у него не было.</source>
        <translation>Root %1, the minimum of the heap, is cut; it had no subtrees.</translation>
    </message>
    <message numerus="yes">
        <source>Корень %1 — минимум кучи; он удалён, его %n поддеревьев образуют вторую кучу (внизу).</source>
        <translation>
            <numerusform>Root %1, the minimum of the heap, is cut; its %n subtree forms the second heap (below).</numerusform>
            <numerusform>Root %1, the minimum of the heap, is cut; its %n subtrees form the second heap (below).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Новый узел вставлен в список корней как дерево степени 0; теперь в списке %n деревьев.</source>
        <translation>
            <numerusform>The new node joins the root list as a tree of degree 0; the list now has %n tree.</numerusform>
            <numerusform>The new node joins the root list as a tree of degree 0; the list now has %n trees.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Списки корней слиты по возрастанию степеней; теперь в списке %n деревьев.</source>
        <translation>
            <numerusform>The root lists are merged in order of increasing degree; the list now has %n tree.</numerusform>
            <numerusform>The root lists are merged in order of increasing degree; the list now has %n trees.</numerusform>
        </translation>
    </message>
    <message>
        <source>Деревьев одинаковой степени нет: связывать нечего.</source>
        <translation>No trees of equal degree: there is nothing to link.</translation>
    </message>
    <message>
        <source>Шаг %1 из %2. </source>
        <translation>Step %1 of %2. </translation>
    </message>
    <message>
        <source>Удалить минимум нельзя: куча пуста.</source>
        <translation>Cannot delete the minimum: the heap is empty.</translation>
    </message>
    <message numerus="yes">
        <source>Вставить нельзя: в куче уже %n узлов, больше не помещается.</source>
        <translation>
            <numerusform>Cannot insert: the heap already holds %n node and has no room for more.</numerusform>
            <numerusform>Cannot insert: the heap already holds %n nodes and has no room for more.</numerusform>
        </translation>
    </message>
    <message>
        <source>Выберите операцию и нажмите «Ok». Меню окна: Alt+Пробел, клавиша Menu или Shift+F10.</source>
        <translation>Choose an operation and press “Ok”. Window menu: Alt+Space, the Menu key or Shift+F10.</translation>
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
        <source>Вставка</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Объединение</source>
        <translation>Union</translation>
    </message>
    <message>
        <source>%1. Куча пуста</source>
        <translation>%1. The heap is empty</translation>
    </message>
    <message>
        <source>%1. Куча: %2</source>
        <translation>%1. Heap: %2</translation>
    </message>
    <message>
        <source>Новая куча пуста.</source>
        <translation>The new heap is empty.</translation>
    </message>
    <message>
        <source>Новая куча %1: %2</source>
        <translation>New heap %1: %2</translation>
    </message>
    <message>
        <source>Куча пуста: минимума нет.</source>
        <translation>The heap is empty: there is no minimum.</translation>
    </message>
    <message>
        <source>Минимум кучи: %1.</source>
        <translation>Minimum of the heap: %1.</translation>
    </message>
    <message>
        <source>Итог: куча пуста.</source>
        <translation>Result: the heap is empty.</translation>
    </message>
    <message numerus="yes">
        <source>Итог: в куче %n узлов, минимум %1.</source>
        <translation>
            <numerusform>Result: the heap has %n node, minimum %1.</numerusform>
            <numerusform>Result: the heap has %n nodes, minimum %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Корень %1 — минимум кучи; он удалён, его единственное поддерево образует вторую кучу (внизу).</source>
        <translation>Root %1, the minimum of the heap, is cut; its only subtree forms the second heap (below).</translation>
    </message>
    <message>
        <source>Первое из трёх пропущено. </source>
        <translation>The first of three is skipped. </translation>
    </message>
    <message>
        <source>Степени разные — курсор дальше. </source>
        <translation>Degrees differ: the cursor moves on. </translation>
    </message>
    <message>
        <source>одинаковых степеней больше нет — %1</source>
        <translation>no two degrees are equal any more: %1</translation>
    </message>
    <message>
        <source>теперь три дерева степени %1 подряд</source>
        <translation>now three trees of degree %1 in a row</translation>
    </message>
    <message>
        <source>три дерева степени %1 подряд: первое пропустим, чтобы степени росли</source>
        <translation>three trees of degree %1 in a row: the first is skipped so that degrees keep growing</translation>
    </message>
    <message>
        <source>получилось дерево степени %1</source>
        <translation>a tree of degree %1 results</translation>
    </message>
    <message>
        <source>Связывание при равных ключах %1: сверху правое, левое — его самый левый ребёнок; %2.</source>
        <translation>Link on equal keys %1: the right one stays on top, the left one becomes its leftmost child; %2.</translation>
    </message>
    <message>
        <source>Связывание, меньший ключ сверху: %1 — самый левый ребёнок %2; %3.</source>
        <translation>Link, smaller key on top: %1 becomes the leftmost child of %2; %3.</translation>
    </message>
    <message>
        <source>Соседних деревьев одинаковой степени нет: связывать ничего не понадобилось; %1.</source>
        <translation>No neighbouring trees of equal degree: nothing needed linking; %1.</translation>
    </message>
    <message>
        <source>Начальная картина (всего шагов: %1). </source>
        <translation>Starting picture (%1 steps in all). </translation>
    </message>
    <message>
        <source>Шаг %1 из %2 (снова). </source>
        <translation>Step %1 of %2 (again). </translation>
    </message>
    <message>
        <source>Шаг %1 (снова). </source>
        <translation>Step %1 (again). </translation>
    </message>
    <message numerus="yes">
        <source>↶ Назад на %n шагов: снова начальная картина.</source>
        <translation>
            <numerusform>↶ Back %n step: the starting picture again.</numerusform>
            <numerusform>↶ Back %n steps: the starting picture again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>↶ Назад на %n шагов: снова картина шага %1 из %2.</source>
        <translation>
            <numerusform>↶ Back %n step: the picture of step %1 of %2 again.</numerusform>
            <numerusform>↶ Back %n steps: the picture of step %1 of %2 again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>↶ Назад на %n шагов: снова картина шага %1.</source>
        <translation>
            <numerusform>↶ Back %n step: the picture of step %1 again.</numerusform>
            <numerusform>↶ Back %n steps: the picture of step %1 again.</numerusform>
        </translation>
    </message>
    <message>
        <source>уменьшение ключа завершено</source>
        <translation>decrease-key complete</translation>
    </message>
    <message>
        <source>удаление узла завершено</source>
        <translation>node deletion complete</translation>
    </message>
    <message>
        <source>Уменьшение ключа: ключ %1 уменьшен до %2; новый ключ поднимается, пока ключ родителя больше.</source>
        <translation>Decrease-key: key %1 is decreased to %2; the new key rises while its parent&apos;s key is larger.</translation>
    </message>
    <message>
        <source>Удаление узла %1: его ключ становится −∞, меньше всех ключей; узел поднимется в корень, затем из кучи удаляется минимум.</source>
        <translation>Delete node %1: its key becomes −∞, smaller than every key; the node rises to the root, then the minimum is deleted from the heap.</translation>
    </message>
    <message>
        <source>Ключ %1 меньше ключа родителя %2: ключи меняются местами; %1 теперь в корне.</source>
        <translation>Key %1 is smaller than its parent&apos;s key %2: the keys swap places; %1 is now at the root.</translation>
    </message>
    <message>
        <source>Ключ %1 меньше ключа родителя %2: ключи меняются местами, %1 поднимается на уровень выше.</source>
        <translation>Key %1 is smaller than its parent&apos;s key %2: the keys swap places, %1 rises one level.</translation>
    </message>
    <message>
        <source>Ключ %1 меньше ключа родителя %2: ключи меняются местами; %1 теперь в корне — порядок кучи восстановлен, %3.</source>
        <translation>Key %1 is smaller than its parent&apos;s key %2: the keys swap places; %1 is now at the root — heap order holds again, %3.</translation>
    </message>
    <message>
        <source>Ключ %1 меньше ключа родителя %2: ключи меняются местами; новый родитель %3 не больше %1 — порядок кучи восстановлен, %4.</source>
        <translation>Key %1 is smaller than its parent&apos;s key %2: the keys swap places; the new parent %3 is not larger than %1 — heap order holds again, %4.</translation>
    </message>
    <message>
        <source>Порядок кучи не нарушен: %1.</source>
        <translation>Heap order holds: %1.</translation>
    </message>
    <message>
        <source>Ключ %1 в корне: подниматься некуда, порядок кучи не нарушен; %2.</source>
        <translation>Key %1 is at a root: it cannot rise, heap order holds; %2.</translation>
    </message>
    <message>
        <source>Ключ %1 не меньше ключа родителя %2: подниматься не нужно, порядок кучи не нарушен; %3.</source>
        <translation>Key %1 is not smaller than its parent&apos;s key %2: no need to rise, heap order holds; %3.</translation>
    </message>
    <message>
        <source>−∞ в корне; теперь удаляется минимум: корни просматриваются слева направо; первый корень %1 — пока минимум.</source>
        <translation>−∞ is at a root; now the minimum is deleted: the roots are scanned from left to right; the first root %1 is the minimum so far.</translation>
    </message>
    <message>
        <source>Операция не начата: такого узла нет или его ключ нельзя уменьшить.</source>
        <translation>The operation did not start: there is no such node, or its key cannot be decreased.</translation>
    </message>
    <message>
        <source>Уменьшение ключа</source>
        <translation>Decrease-key</translation>
    </message>
    <message>
        <source>Удаление узла</source>
        <translation>Delete node</translation>
    </message>
    <message>
        <source>Начальная картина. </source>
        <translation>Starting picture. </translation>
    </message>
    <message>
        <source>Шаг %1. </source>
        <translation>Step %1. </translation>
    </message>
    <message numerus="yes">
        <source>↷ Вперёд на %n шагов: картина шага %1 из %2.</source>
        <translation>
            <numerusform>↷ Forward %n step: the picture of step %1 of %2.</numerusform>
            <numerusform>↷ Forward %n steps: the picture of step %1 of %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NewKey</name>
    <message>
        <source>Ключ узла: %1. Новый ключ — целое число от %2 до %3:</source>
        <translation>Node&apos;s key: %1. New key, a whole number from %2 to %3:</translation>
    </message>
    <message>
        <source>Новый ключ %1 не меньше ключа узла %2: введите число от %3 до %4.</source>
        <translation>New key %1 is not smaller than the node&apos;s key %2: enter a number from %3 to %4.</translation>
    </message>
</context>
<context>
    <name>NodeActions</name>
    <message>
        <source>Уменьшить ключ…</source>
        <translation>Decrease key…</translation>
    </message>
    <message>
        <source>Удалить узел</source>
        <translation>Delete node</translation>
    </message>
    <message>
        <source>Уменьшение ключа: выберите узел стрелками и нажмите Enter (Esc — отмена).</source>
        <translation>Decrease-key: choose a node with the arrow keys and press Enter (Esc cancels).</translation>
    </message>
    <message>
        <source>Удаление узла: выберите узел стрелками и нажмите Enter (Esc — отмена).</source>
        <translation>Delete node: choose a node with the arrow keys and press Enter (Esc cancels).</translation>
    </message>
</context>
<context>
    <name>OwnHeap</name>
    <message>
        <source>Вторая куча (%1) вместе с показанной больше %2 узлов: объединение возьмёт две новые случайные кучи.</source>
        <translation>The second heap (%1) and the heap shown have more than %2 nodes together: the union takes two new random heaps.</translation>
    </message>
    <message>
        <source>Следующая вставка добавит ключ %1.</source>
        <translation>The next insert adds the key %1.</translation>
    </message>
    <message>
        <source>Следующее объединение возьмёт вторую кучу: %1.</source>
        <translation>The next union takes the second heap: %1.</translation>
    </message>
</context>
<context>
    <name>OwnKeys</name>
    <message>
        <source>Узлов в двух кучах вместе: %1 + %2 = %3, а можно не больше %4. Уберите лишние ключи из второй кучи.</source>
        <translation>The two heaps have %1 + %2 = %3 nodes together, but at most %4 are allowed. Remove the extra keys from the second heap.</translation>
    </message>
</context>
<context>
    <name>PictureActions</name>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation>Could not save the file %1: %2</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок PNG, вдвое крупнее (*.png)</source>
        <translation>PNG picture, twice the size (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>%1 … %2, всего %3</source>
        <translation>%1 … %2, %3 in all</translation>
    </message>
    <message>
        <source>В папке %1 — рисунки прерванного сохранения шагов: %2. Заменить их? Другие файлы папки останутся как есть.</source>
        <translation>The folder %1 holds the pictures of an interrupted saving of steps: %2. Replace them? Other files in the folder stay as they are.</translation>
    </message>
    <message>
        <source>В папке %1 — страница index.html прежнего сохранения шагов. Заменить её? Другие файлы папки останутся как есть.</source>
        <translation>The folder %1 holds the page index.html of steps saved earlier. Replace it? Other files in the folder stay as they are.</translation>
    </message>
    <message>
        <source>В папке %1 — прежнее сохранение шагов: страница index.html и рисунки %2. Заменить их? Другие файлы папки останутся как есть.</source>
        <translation>The folder %1 holds steps saved earlier: the page index.html and the pictures %2. Replace them? Other files in the folder stay as they are.</translation>
    </message>
    <message>
        <source>Шаги не сохранены: в папке %1 есть страница index.html, которую записала не эта программа. Выберите другую папку.</source>
        <translation>The steps were not saved: the folder %1 holds a page index.html that this program did not write. Choose another folder.</translation>
    </message>
    <message>
        <source>Шаги не сохранены: в папке %1 есть файл %2, который не из прежнего сохранения шагов. Выберите другую папку или уберите этот файл.</source>
        <translation>The steps were not saved: the folder %1 holds a file %2 that is not from steps saved earlier. Choose another folder or move that file away.</translation>
    </message>
    <message>
        <source>Шаги не сохранены: в папку %1 сейчас сохраняет шаги другое окно или программа. Попробуйте ещё раз, когда сохранение закончится.</source>
        <translation>The steps were not saved: another window or program is saving steps into the folder %1 now. Try again when it has finished.</translation>
    </message>
    <message>
        <source>Рисунок скопирован.</source>
        <translation>Picture copied.</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Не удалось сохранить шаги в папку %1: %2</source>
        <translation>Could not save the steps into the folder %1: %2</translation>
    </message>
    <message>
        <source>В папке %1 — прежнее сохранение шагов: страница index.html, таблица costs.csv и рисунки %2. Заменить их? Другие файлы папки останутся как есть.</source>
        <translation>The folder %1 holds steps saved earlier: the page index.html, the table costs.csv and the pictures %2. Replace them? Other files in the folder stay as they are.</translation>
    </message>
    <message>
        <source>В папке %1 — прежнее сохранение шагов: страница index.html, таблица costs.csv, веб-страница player.html и рисунки %2. Заменить их? Другие файлы папки останутся как есть.</source>
        <translation>The folder %1 holds steps saved earlier: the page index.html, the table costs.csv, the web page player.html and the pictures %2. Replace them? Other files in the folder stay as they are.</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Шаги операции</source>
        <translation>The operation&apos;s steps</translation>
    </message>
    <message>
        <source>Первый шаг</source>
        <translation>First step</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Шаг вперёд</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>Последний шаг</source>
        <translation>Last step</translation>
    </message>
    <message>
        <source>Авто</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Задержка, мс</source>
        <translation>Delay, ms</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Шаги показывает программа страницы на JavaScript; включите его в браузере.</source>
        <translation>The page&apos;s JavaScript program shows the steps; turn JavaScript on in the browser.</translation>
    </message>
    <message>
        <source>Сцена</source>
        <translation>Scene</translation>
    </message>
</context>
<context>
    <name>Practice</name>
    <message>
        <source>Сколько деревьев будет в куче в конце операции? Наберите число и нажмите Enter: %1</source>
        <translation>How many trees will the heap have when the operation ends? Type the number and press Enter: %1</translation>
    </message>
    <message>
        <source>Щёлкните узел, на месте которого остановится поднимающийся ключ.</source>
        <translation>Click the node where the rising key will stop.</translation>
    </message>
    <message>
        <source>Верно</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1: ключ %2 будет у нескольких корней, минимум — первый из них от начала списка.</source>
        <translation>%1: several roots will have the key %2; the minimum is the first of them from the head of the list.</translation>
    </message>
    <message>
        <source>%1: ключ %2 у нескольких корней, просмотр оставляет первый от начала списка.</source>
        <translation>%1: several roots have the key %2; the scan keeps the first from the head of the list.</translation>
    </message>
    <message>
        <source>Верно: новый минимум — %1.</source>
        <translation>Right: the new minimum is %1.</translation>
    </message>
    <message>
        <source>Верно: минимум — %1.</source>
        <translation>Right: the minimum is %1.</translation>
    </message>
    <message>
        <source>Нет: новый минимум — %1, а не %2.</source>
        <translation>No: the new minimum is %1, not %2.</translation>
    </message>
    <message>
        <source>Нет: минимум — %1, а не %2.</source>
        <translation>No: the minimum is %1, not %2.</translation>
    </message>
    <message>
        <source>из трёх корней степени %1 подряд связываются второй и третий</source>
        <translation>of three roots of degree %1 in a row, the second and the third are linked</translation>
    </message>
    <message>
        <source>связываются первые от курсора соседние корни одной степени</source>
        <translation>the first neighbouring roots of one degree from the cursor on are linked</translation>
    </message>
    <message>
        <source>Верно: %1.</source>
        <translation>Right: %1.</translation>
    </message>
    <message>
        <source>Нет: %1, %2 и %3.</source>
        <translation>No: %1, %2 and %3.</translation>
    </message>
    <message>
        <source>%1: ключи равны, сверху остаётся корень, что ближе к концу списка.</source>
        <translation>%1: the keys are equal; the root nearer the end of the list stays on top.</translation>
    </message>
    <message>
        <source>Верно: сверху остаётся меньший ключ, %1.</source>
        <translation>Right: the smaller key, %1, stays on top.</translation>
    </message>
    <message>
        <source>Нет: %1 больше %2, сверху остаётся %2.</source>
        <translation>No: %1 is greater than %2, so %2 stays on top.</translation>
    </message>
    <message>
        <source>из двух деревьев одной степени первым встаёт дерево второго списка</source>
        <translation>of two trees of one degree, the tree of the second list stands first</translation>
    </message>
    <message>
        <source>из двух деревьев одной степени первым встаёт дерево основного списка</source>
        <translation>of two trees of one degree, the tree of the main list stands first</translation>
    </message>
    <message>
        <source>Нет: %1, здесь — %2.</source>
        <translation>No: %1, here %2.</translation>
    </message>
    <message>
        <source>Нет: %1, а не %2; %3.</source>
        <translation>No: %1, not %2; %3.</translation>
    </message>
    <message>
        <source>Верно %1 из %2.</source>
        <translation>Right: %1 of %2.</translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Какая пара свяжется</source>
        <translation>Which pair links</translation>
    </message>
    <message>
        <source>Какой корень останется сверху</source>
        <translation>Which root stays on top</translation>
    </message>
    <message>
        <source>Порядок при слиянии</source>
        <translation>Order in the merge</translation>
    </message>
    <message>
        <source>Число деревьев в конце</source>
        <translation>Number of trees at the end</translation>
    </message>
    <message>
        <source>Новый минимум</source>
        <translation>New minimum</translation>
    </message>
    <message>
        <source>Где остановится ключ</source>
        <translation>Where the key stops</translation>
    </message>
    <message>
        <source>%1: %2 из %3</source>
        <translation>%1: %2 of %3</translation>
    </message>
    <message>
        <source> (целиком — в журнале, Ctrl+L)</source>
        <translation> (whole in the step log, Ctrl+L)</translation>
    </message>
    <message>
        <source>Щёлкните корень с минимальным ключом (из равных — ближайший к началу списка).</source>
        <translation>Click the root with the smallest key (of equal keys, the one nearest the head of the list).</translation>
    </message>
    <message>
        <source>Щёлкните два корня, которые свяжутся следующими (из трёх одной степени — второй и третий).</source>
        <translation>Click the two roots that link next (of three of one degree, the second and the third).</translation>
    </message>
    <message>
        <source>Какой из корней %1 и %2 останется сверху (при равных ключах — ближайший к концу списка)?</source>
        <translation>Which of the roots %1 and %2 stays on top (on equal keys, the one nearer the end of the list)?</translation>
    </message>
    <message>
        <source>Щёлкните из двух деревьев степени %1 то, которое встанет первым после слияния.</source>
        <translation>Of the two trees of degree %1, click the one that stands first after the merge.</translation>
    </message>
    <message>
        <source>Щёлкните корень, который станет новым минимумом (из равных — ближайший к началу списка в конце операции).</source>
        <translation>Click the root that becomes the new minimum (of equal keys, the one nearest the head of the list at the operation&apos;s end).</translation>
    </message>
    <message>
        <source>Верно: ключ поднимается, пока он меньше ключа родителя, и остановился на месте узла %1.</source>
        <translation>Right: a key rises while it is smaller than its parent&apos;s, and it stopped at the place of node %1.</translation>
    </message>
    <message>
        <source>Нет: ключ поднимается, пока он меньше ключа родителя, и остановился на месте узла %1, а не %2.</source>
        <translation>No: a key rises while it is smaller than its parent&apos;s, and it stopped at the place of node %1, not %2.</translation>
    </message>
    <message>
        <source>Ответ: %1 и %2.</source>
        <translation>Answer: %1 and %2.</translation>
    </message>
    <message>
        <source>Самопроверка включена: перед каждым выбором алгоритма щёлкните узел или выберите его стрелками и Enter.</source>
        <translation>Self-check on: before each choice of the algorithm, click a node or pick it with the arrow keys and Enter.</translation>
    </message>
    <message>
        <source>Самопроверка выключена.</source>
        <translation>Self-check off.</translation>
    </message>
    <message>
        <source>Ответ: %1.</source>
        <translation>Answer: %1.</translation>
    </message>
</context>
<context>
    <name>PracticeSettings</name>
    <message>
        <source>Спрашивать:</source>
        <translation>Ask:</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Вопросы самопроверки</source>
        <translation>Self-check questions</translation>
    </message>
</context>
<context>
    <name>Pseudocode</name>
    <message>
        <source>min ← первый корень; x ← min</source>
        <translation>min ← first root; x ← min</translation>
    </message>
    <message>
        <source>пока за x есть корень:</source>
        <translation>while a root follows x:</translation>
    </message>
    <message>
        <source>x ← следующий корень</source>
        <translation>x ← next root</translation>
    </message>
    <message>
        <source>если ключ(x) &lt; ключ(min):   ▷ строго меньше: из равных остаётся первый</source>
        <translation>if key(x) &lt; key(min):   ▷ strictly less: of equal keys the first stays</translation>
    </message>
    <message>
        <source>min ← x</source>
        <translation>min ← x</translation>
    </message>
    <message>
        <source>слить H′ с H по возрастанию степеней:</source>
        <translation>merge H′ into H by increasing degree:</translation>
    </message>
    <message>
        <source>дерево из H′ встаёт перед деревом из H той же степени</source>
        <translation>a tree of H′ goes in front of H&apos;s tree of the same degree</translation>
    </message>
    <message>
        <source>x ← первый корень</source>
        <translation>x ← first root</translation>
    </message>
    <message>
        <source>пока от x дальше есть два соседних корня одной степени:</source>
        <translation>while two neighbouring roots of one degree remain from x on:</translation>
    </message>
    <message>
        <source>пока степень(x) ≠ степень(next(x)): x ← next(x)</source>
        <translation>while degree(x) ≠ degree(next(x)): x ← next(x)</translation>
    </message>
    <message>
        <source>y ← next(x)</source>
        <translation>y ← next(x)</translation>
    </message>
    <message>
        <source>если ключ(x) &lt; ключ(y): y становится самым левым ребёнком x</source>
        <translation>if key(x) &lt; key(y): y becomes the leftmost child of x</translation>
    </message>
    <message>
        <source>иначе: x становится самым левым ребёнком y; x ← y</source>
        <translation>else: x becomes the leftmost child of y; x ← y</translation>
    </message>
    <message>
        <source>▷ при равных ключах сверху y — дерево ближе к концу</source>
        <translation>▷ on equal keys y, the tree nearer the end, stays on top</translation>
    </message>
    <message>
        <source>если за x идут два дерева степени(x): x ← next(x)</source>
        <translation>if two trees of degree(x) follow x: x ← next(x)</translation>
    </message>
    <message>
        <source>▷ из трёх деревьев одной степени связываются второе и третье,</source>
        <translation>▷ of three trees of one degree the second and third are linked,</translation>
    </message>
    <message>
        <source>▷ иначе перед третьим деревом встало бы дерево большей степени</source>
        <translation>▷ else a tree of higher degree would stand before the third</translation>
    </message>
    <message>
        <source>Поиск минимума(H):</source>
        <translation>Find minimum(H):</translation>
    </message>
    <message>
        <source>вернуть min</source>
        <translation>return min</translation>
    </message>
    <message>
        <source>Удаление минимума(H):</source>
        <translation>Delete minimum(H):</translation>
    </message>
    <message>
        <source>корни просмотрены: min будет удалён</source>
        <translation>all roots seen: min is to be removed</translation>
    </message>
    <message>
        <source>убрать min из списка корней; снять метки просмотра</source>
        <translation>remove min from the root list; clear the scan&apos;s marks</translation>
    </message>
    <message>
        <source>H′ ← дети min от степени 0 вверх   ▷ вторая куча, внизу</source>
        <translation>H′ ← children of min from degree 0 up   ▷ second heap, below</translation>
    </message>
    <message>
        <source>Вставка(H, k):</source>
        <translation>Insert(H, k):</translation>
    </message>
    <message>
        <source>H′ ← куча из одного узла с ключом k   ▷ внизу</source>
        <translation>H′ ← heap of one node with key k   ▷ below</translation>
    </message>
    <message>
        <source>Объединение(H, H′):   ▷ H вверху, H′ внизу</source>
        <translation>Union(H, H′):   ▷ H above, H′ below</translation>
    </message>
    <message>
        <source>пока степень(x) = степень(next(x)):</source>
        <translation>while degree(x) = degree(next(x)):</translation>
    </message>
    <message>
        <source>▷ перенос, как при прибавлении 1 к числу узлов в двоичной записи</source>
        <translation>▷ a carry, as when adding 1 to the node count in binary</translation>
    </message>
    <message>
        <source>Уменьшение ключа(H, x, k):   ▷ k &lt; ключ(x)</source>
        <translation>Decrease key(H, x, k):   ▷ k &lt; key(x)</translation>
    </message>
    <message>
        <source>ключ(x) ← k</source>
        <translation>key(x) ← k</translation>
    </message>
    <message>
        <source>пока у x есть родитель p и ключ(p) &gt; ключ(x):   ▷ при равных стоп</source>
        <translation>while x has a parent p and key(p) &gt; key(x):   ▷ equal keys stop</translation>
    </message>
    <message>
        <source>поменять ключи x и p местами; x ← p</source>
        <translation>exchange the keys of x and p; x ← p</translation>
    </message>
    <message>
        <source>порядок кучи восстановлен</source>
        <translation>the heap order holds again</translation>
    </message>
    <message>
        <source>Удаление узла(H, x):</source>
        <translation>Delete node(H, x):</translation>
    </message>
    <message>
        <source>ключ(x) ← −∞   ▷ меньше всех ключей</source>
        <translation>key(x) ← −∞   ▷ smaller than every key</translation>
    </message>
    <message>
        <source>пока у x есть родитель p:</source>
        <translation>while x has a parent p:</translation>
    </message>
    <message>
        <source>−∞ в корне: дальше удаление минимума, как Удаление минимума(H)</source>
        <translation>−∞ is a root: now the minimum is deleted, as in Delete minimum(H)</translation>
    </message>
</context>
<context>
    <name>StepLog</name>
    <message>
        <source>Журнал шагов</source>
        <translation>Step log</translation>
    </message>
    <message numerus="yes">
        <source>Показаны последние %n операций; более ранние удалены.</source>
        <translation>
            <numerusform>Showing the last %n operation; earlier ones were removed.</numerusform>
            <numerusform>Showing the last %n operations; earlier ones were removed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StepRuler</name>
    <message>
        <source>Шаги операции</source>
        <translation>Operation steps</translation>
    </message>
    <message>
        <source>Начальная картина</source>
        <translation>Starting picture</translation>
    </message>
    <message>
        <source>Шаг %1</source>
        <translation>Step %1</translation>
    </message>
    <message>
        <source>Начальная картина (всего шагов: %1)</source>
        <translation>Starting picture (%1 steps in all)</translation>
    </message>
    <message>
        <source>Шаг %1 из %2</source>
        <translation>Step %1 of %2</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Закрыть	Alt+F4</source>
        <translation>&amp;Close	Alt+F4</translation>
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
    <message>
        <source>Свои ключи</source>
        <translation>Own keys</translation>
    </message>
    <message>
        <source>Куча:</source>
        <translation>Heap:</translation>
    </message>
    <message>
        <source>Вставить ключ:</source>
        <translation>Key to insert:</translation>
    </message>
    <message>
        <source>Вторая куча для объединения:</source>
        <translation>Second heap for the union:</translation>
    </message>
    <message>
        <source>Ключи — целые числа от -99 до 99 через пробел, запятую или точку с запятой. В куче от 1 до 16 ключей, в двух кучах вместе тоже не больше 16.</source>
        <translation>Keys are integers from -99 to 99 separated by spaces, commas or semicolons. A heap has 1 to 16 keys; the two heaps together also have at most 16.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Куча</source>
        <translation>Heap</translation>
    </message>
    <message>
        <source>Вставить ключ</source>
        <translation>Key to insert</translation>
    </message>
    <message>
        <source>Вторая куча для объединения</source>
        <translation>Second heap for the union</translation>
    </message>
    <message>
        <source>Уменьшить ключ</source>
        <translation>Decrease key</translation>
    </message>
    <message>
        <source>Новый ключ</source>
        <translation>New key</translation>
    </message>
</context>
<context>
    <name>WindowMenu</name>
    <message>
        <source>Шаг назад	Alt+Left</source>
        <translation>Step back	Alt+Left</translation>
    </message>
    <message>
        <source>Шаг вперёд	Alt+Right</source>
        <translation>Step forward	Alt+Right</translation>
    </message>
    <message>
        <source>С начала операции	Alt+Home</source>
        <translation>Back to the start	Alt+Home</translation>
    </message>
    <message>
        <source>Журнал шагов	Ctrl+L</source>
        <translation>Step log	Ctrl+L</translation>
    </message>
    <message>
        <source>Свои ключи…	Ctrl+N</source>
        <translation>Own keys…	Ctrl+N</translation>
    </message>
    <message>
        <source>Примеры</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>Начальное число: %1</source>
        <translation>Seed: %1</translation>
    </message>
    <message>
        <source>Копировать рисунок	Ctrl+Shift+C</source>
        <translation>Copy picture	Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>Сохранить рисунок…	Ctrl+S</source>
        <translation>Save picture…	Ctrl+S</translation>
    </message>
    <message>
        <source>Сохранить все шаги…</source>
        <translation>Save all steps…</translation>
    </message>
    <message>
        <source>Плавные переходы	Ctrl+T</source>
        <translation>Smooth transitions	Ctrl+T</translation>
    </message>
    <message>
        <source>Крупнее	Ctrl++</source>
        <translation>Zoom in	Ctrl++</translation>
    </message>
    <message>
        <source>Мельче	Ctrl+-</source>
        <translation>Zoom out	Ctrl+-</translation>
    </message>
    <message>
        <source>Обычный размер	Ctrl+0</source>
        <translation>Normal size	Ctrl+0</translation>
    </message>
    <message>
        <source>Во весь экран	F11</source>
        <translation>Full screen	F11</translation>
    </message>
    <message>
        <source>Крупный рисунок</source>
        <translation>Large picture</translation>
    </message>
    <message>
        <source>Алгоритм	Ctrl+Shift+A</source>
        <translation>Algorithm	Ctrl+Shift+A</translation>
    </message>
    <message>
        <source>Уменьшить ключ…</source>
        <translation>Decrease key…</translation>
    </message>
    <message>
        <source>Удалить узел</source>
        <translation>Delete node</translation>
    </message>
    <message>
        <source>Самопроверка	Ctrl+G</source>
        <translation>Self-check	Ctrl+G</translation>
    </message>
    <message>
        <source>Вопросы самопроверки…</source>
        <translation>Self-check questions…</translation>
    </message>
    <message>
        <source>Вставлять по одному…</source>
        <translation>Insert one by one…</translation>
    </message>
    <message>
        <source>Стоимость операций</source>
        <translation>Operation costs</translation>
    </message>
    <message>
        <source>Сохранить как веб-страницу…</source>
        <translation>Save as web page…</translation>
    </message>
    <message>
        <source>Открыть урок…	Ctrl+O</source>
        <translation>Open lesson…	Ctrl+O</translation>
    </message>
    <message>
        <source>Урок…</source>
        <translation>Lesson…</translation>
    </message>
    <message>
        <source>Печать…	Ctrl+P</source>
        <translation>Print…	Ctrl+P</translation>
    </message>
    <message>
        <source>Сохранить как PDF…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Режим лекции	F5</source>
        <translation>Lecture view	F5</translation>
    </message>
    <message>
        <source>Только рисунок</source>
        <translation>Drawing only</translation>
    </message>
</context>
<context>
    <name>ZoomController</name>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Крупнее нельзя: масштаб %1 — наибольший.</source>
        <translation>Cannot zoom in: %1 is the largest zoom.</translation>
    </message>
    <message>
        <source>Крупнее нельзя: при масштабе %1 окно не поместится на экране.</source>
        <translation>Cannot zoom in: at %1 the window would not fit the screen.</translation>
    </message>
    <message>
        <source>Мельче нельзя: масштаб %1 — наименьший.</source>
        <translation>Cannot zoom out: %1 is the smallest zoom.</translation>
    </message>
</context>
</TS>
